// A bare Win32 window with the mixer's controls and nothing else: no
// toolkit, no description to read, no logic. The start-up benchmark sets
// huebrook.exe against it. It is what a plain Win32 program would be: the
// same resources (manifest and icon) and the icon given through its class.
// Built with BARE_OWNED, it is owned by a hidden, empty window that is shown
// with it, as huebrook.exe's form is by the window of its taskbar button:
// what that second window costs a plain program.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND Child(HWND parent, const wchar_t* kind, DWORD style, DWORD exStyle, int x, int y, int w, int h,
           HFONT font) {
  HWND child = CreateWindowExW(exStyle, kind, L"", WS_CHILD | WS_VISIBLE | style, x, y, w, h,
                               parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return child;
}

HICON Icon(HINSTANCE instance, int metric) {
  const int size = GetSystemMetrics(metric);
  return static_cast<HICON>(
      LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = instance;
  wc.hIcon = Icon(instance, SM_CXICON);
  wc.hIconSm = Icon(instance, SM_CXSMICON);
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"BareWindow";
  RegisterClassExW(&wc);
  HWND owner = nullptr;
#ifdef BARE_OWNED
  WNDCLASSEXW ownerClass = wc;
  ownerClass.lpszClassName = L"BareOwner";
  RegisterClassExW(&ownerClass);
  owner = CreateWindowExW(0, L"BareOwner", L"bare",
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0,
                          0, 0, 0, nullptr, nullptr, instance, nullptr);
#endif
  const DWORD style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  RECT frame{0, 0, 292, 108};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND form = CreateWindowExW(0, L"BareWindow", L"Bare", style, 233, 118, frame.right - frame.left,
                              frame.bottom - frame.top, owner, nullptr, instance, nullptr);
  HFONT font =
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF");
  for (int row = 0; row < 3; ++row) {
    const int top = 10 + 23 * row;
    Child(form, L"STATIC", SS_LEFT, 0, 5, top, 20, 15, font);
    HWND bar = Child(form, L"SCROLLBAR", SBS_HORZ | WS_TABSTOP, 0, 35, top, 200, 15, font);
    SetScrollRange(bar, SB_CTL, 0, 255, FALSE);
    HWND edit = Child(form, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 245, top - 3,
                      36, 20, font);
    SendMessageW(edit, EM_SETLIMITTEXT, 3, 0);
    SetWindowTextW(edit, L"0");
  }
  Child(form, L"STATIC", SS_LEFT, 0, 5, 80, 100, 20, font);
  SetWindowTextW(Child(form, L"EDIT", ES_READONLY, WS_EX_CLIENTEDGE, 115, 80, 55, 20, font),
                 L"000000");
  SetWindowTextW(Child(form, L"EDIT", ES_READONLY, WS_EX_CLIENTEDGE, 180, 80, 55, 20, font), L"0");
  ShowWindow(form, SW_SHOW);
  if (owner != nullptr) ShowWindow(owner, SW_SHOWNOACTIVATE);
  UpdateWindow(form);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(form, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  DeleteObject(font);
  return 0;
}
