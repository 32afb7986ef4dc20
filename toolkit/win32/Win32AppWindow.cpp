#include "toolkit/win32/Win32AppWindow.h"

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/WindowProcedure.h"

namespace win32 {
namespace {

constexpr wchar_t kAppClass[] = L"HuebrookApplication";
constexpr UINT kActivateForm = WM_APP + 1;

std::string Title() {
  return Application != nullptr ? Application->Title() : DefaultTitle(Backend().ExecutableName());
}

HICON LoadAppIcon(int metric) {
  const int size = GetSystemMetrics(metric);
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), kApplicationIcon, IMAGE_ICON,
                                       size, size, LR_DEFAULTCOLOR));
}

// A message for the hidden windows of one owner.
struct THiddenForms {
  HWND Owner;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
};

BOOL CALLBACK PassOnIfHidden(HWND window, LPARAM data) {
  const auto& pass = *reinterpret_cast<const THiddenForms*>(data);
  if (GetWindow(window, GW_OWNER) == pass.Owner && !IsWindowVisible(window))
    SendMessageW(window, pass.Message, pass.WParam, pass.LParam);
  return TRUE;
}

}  // namespace

TWin32AppWindow::~TWin32AppWindow() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  if (bigIcon_ != nullptr) DestroyIcon(bigIcon_);
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
}

void TWin32AppWindow::LoadIcons() {
  if (iconsLoaded_) return;
  iconsLoaded_ = true;
  bigIcon_ = LoadAppIcon(SM_CXICON);
  smallIcon_ = LoadAppIcon(SM_CXSMICON);
}

HICON TWin32AppWindow::BigIcon() {
  LoadIcons();
  return bigIcon_;
}

HICON TWin32AppWindow::SmallIcon() {
  LoadIcons();
  return smallIcon_;
}

HWND TWin32AppWindow::Hwnd() {
  if (hwnd_ != nullptr) return hwnd_;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &ObjectWindowProc<TWin32AppWindow>;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hIcon = BigIcon();
  wc.hIconSm = SmallIcon();
  wc.lpszClassName = kAppClass;
  RegisterClassExW(&wc);
  // Empty, so nothing of it is drawn, and at the screen's top-left corner
  // rather than off it: Wine shows X only windows that meet the screen, and
  // an X window manager gives the keyboard at start to a window without a
  // taskbar entry of its own, such as the form, only through its owner.
  hwnd_ = CreateWindowExW(0, kAppClass, Widen(Title()).c_str(),
                          WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS, 0,
                          0, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  if (hwnd_ == nullptr) throw Exception("The application window could not be made");
  return hwnd_;
}

void TWin32AppWindow::ShowWith(HWND form) {
  activeForm_ = form;
  HWND app = Hwnd();
  if (!IsWindowVisible(app)) ShowWindow(app, SW_SHOWNOACTIVATE);
}

void TWin32AppWindow::StartMinimized(HWND form) {
  activeForm_ = form;
  showOnRestore_ = form;
  ShowWindow(Hwnd(), SW_SHOWMINNOACTIVE);
}

void TWin32AppWindow::Minimize() {
  if (IsIconic(Hwnd())) return;
  // Owned windows stay up with a minimised owner unless hidden first.
  ShowOwnedPopups(hwnd_, FALSE);
  ShowWindow(hwnd_, SW_MINIMIZE);
}

void TWin32AppWindow::Restore() {
  ShowWindow(hwnd_, SW_RESTORE);
  ShowOwnedPopups(hwnd_, TRUE);
  if (showOnRestore_ != nullptr && IsWindow(showOnRestore_)) ShowWindow(showOnRestore_, SW_SHOW);
  showOnRestore_ = nullptr;
  if (activeForm_ != nullptr && IsWindow(activeForm_)) SetForegroundWindow(activeForm_);
}

void TWin32AppWindow::PassOnToHiddenForms(UINT message, WPARAM wParam, LPARAM lParam) {
  // A message the system sends every top-level window skips an invisible
  // owned one, such as a form of a minimised program: it would come back in
  // the old colours. Shown forms have it from the system itself.
  THiddenForms pass{hwnd_, message, wParam, lParam};
  EnumThreadWindows(GetCurrentThreadId(), &PassOnIfHidden, reinterpret_cast<LPARAM>(&pass));
}

void TWin32AppWindow::FormGone(HWND form) {
  if (activeForm_ == form) activeForm_ = nullptr;
  if (showOnRestore_ == form) showOnRestore_ = nullptr;
}

LRESULT TWin32AppWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MINIMIZE:
          Minimize();
          return 0;
        case SC_RESTORE:
          Restore();
          return 0;
        case SC_CLOSE:
          // Closing the taskbar button closes the program's window.
          if (activeForm_ != nullptr) PostMessageW(activeForm_, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      // The taskbar button activates this window; the user means the form.
      if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(hwnd_))
        PostMessageW(hwnd_, kActivateForm, 0, 0);
      return 0;
    case kActivateForm:
      if (activeForm_ != nullptr && IsWindowVisible(activeForm_) && !IsIconic(hwnd_)) {
        SetForegroundWindow(activeForm_);
      }
      return 0;
    case WM_CLOSE:
      if (activeForm_ != nullptr) PostMessageW(activeForm_, WM_CLOSE, 0, 0);
      return 0;
    case WM_SYSCOLORCHANGE:
      PassOnToHiddenForms(message, wParam, lParam);
      return 0;
    case WM_NCDESTROY: {
      HWND hwnd = hwnd_;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

}  // namespace win32
