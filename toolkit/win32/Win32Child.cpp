#include "toolkit/win32/Win32Child.h"

#include "toolkit/Exceptions.h"

namespace win32 {
namespace {

// Child identifiers start above IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape.
int nextChildId = 100;

}  // namespace

TWin32Child::~TWin32Child() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProc_));
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

TWin32Child* TWin32Child::From(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  return reinterpret_cast<TWin32Child*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

void TWin32Child::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                         const TRect& bounds) {
  // Made where the control is, so that showing the form moves no child: each
  // move is a round trip to the server, and more under Wine.
  hwnd_ = CreateWindowExW(exStyle, windowClass, L"", style | WS_CHILD | WS_CLIPSIBLINGS,
                          bounds.Left, bounds.Top, bounds.Width, bounds.Height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextChildId++)),
                          GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) throw Exception("A control's window could not be made");
  bounds_ = bounds;
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  nativeProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ChildProc)));
  SendMessageW(hwnd_, WM_SETFONT, static_cast<WPARAM>(SendMessageW(parent, WM_GETFONT, 0, 0)),
               FALSE);
}

void TWin32Child::Place(const TRect& bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  MoveWindow(hwnd_, bounds.Left, bounds.Top, bounds.Width, bounds.Height, TRUE);
}

LRESULT TWin32Child::CallNative(UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(nativeProc_, hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK TWin32Child::ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TWin32Child* self = From(hwnd);
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (message == WM_GETOBJECT) {
    if (auto answer = self->accessible_.Answer(hwnd, wParam, lParam)) return *answer;
  }
  return self->WindowMessage(message, wParam, lParam);
}

}  // namespace win32
