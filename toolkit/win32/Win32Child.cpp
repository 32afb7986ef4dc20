#include "toolkit/win32/Win32Child.h"

#include <unordered_map>

#include "toolkit/Exceptions.h"

namespace win32 {
namespace {

// Child identifiers start above IDOK and IDCANCEL, which the dialog manager
// sends for Enter and Escape.
int nextChildId = 100;

// The object behind each child window of ours. Kept in the process rather
// than in GWLP_USERDATA: every SetWindowLongPtr is a round trip to Wine's
// server. Never destroyed, so that a control destroyed late at exit still
// finds it.
std::unordered_map<HWND, TWin32Child*>& Children() {
  static auto* children = new std::unordered_map<HWND, TWin32Child*>;
  return *children;
}

}  // namespace

TWin32Child::~TWin32Child() {
  if (hwnd_ != nullptr && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(nativeProc_));
    Children().erase(hwnd_);
    DestroyWindow(hwnd_);
  }
}

TWin32Child* TWin32Child::From(HWND hwnd) {
  const auto found = Children().find(hwnd);
  return found != Children().end() ? found->second : nullptr;
}

void TWin32Child::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                         const TRect& bounds, const wchar_t* text) {
  // Made where the control is, so that showing the form moves no child: each
  // move is a round trip to the server, and more under Wine.
  serial_ = nextChildId++;
  hwnd_ = CreateWindowExW(exStyle, windowClass, text, style | WS_CHILD | WS_CLIPSIBLINGS,
                          bounds.Left, bounds.Top, bounds.Width, bounds.Height, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(serial_)),
                          GetModuleHandleW(nullptr), nullptr);
  if (hwnd_ == nullptr) throw Exception("A control's window could not be made");
  bounds_ = bounds;
  Children()[hwnd_] = this;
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
  if (message == WM_NCDESTROY) {
    // Destroyed with its parent: the handle may name another window later.
    const LRESULT result = self->CallNative(message, wParam, lParam);
    Children().erase(hwnd);
    self->hwnd_ = nullptr;
    return result;
  }
  return self->WindowMessage(message, wParam, lParam);
}

}  // namespace win32
