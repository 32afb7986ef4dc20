#pragma once

#include "toolkit/win32/Win32Api.h"

#include <exception>

#include "toolkit/Application.h"

namespace win32 {

// The window procedure of a window class whose windows each belong to one
// C++ object `T`: the object comes with WM_NCCREATE, is kept in
// GWLP_USERDATA, and its Handle(message, wParam, lParam) answers. `T` keeps
// its window in `hwnd_` and befriends this template. Nothing may unwind into
// the system's dispatch that called us: an escaping exception is reported as
// one from an event handler.
template <class T>
LRESULT CALLBACK ObjectWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (self->hwnd_ == nullptr) self->hwnd_ = hwnd;
  try {
    return self->Handle(message, wParam, lParam);
  } catch (...) {
    HandleHandlerException(std::current_exception());
    return 0;
  }
}

}  // namespace win32
