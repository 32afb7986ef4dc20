#pragma once

#include "toolkit/win32/Win32Api.h"

#include <memory>
#include <optional>
#include <string>

namespace win32 {

// The accessible name and role of one of our windows, and the window's own
// answer to WM_GETOBJECT for its client area: the system's accessible object
// for the window, with this name and role. Without a name, the system's
// object answers as it would anyway.
//
// The accessibility libraries (oleacc, ole32, oleaut32) and COM on the
// window's thread are loaded at the first request, so a program that no
// assistive technology asks loads none of them.
class TAccessibleName {
 public:
  // `role` is one of the ROLE_SYSTEM_* values.
  explicit TAccessibleName(LONG role) : role_(role) {}

  void Set(const std::string& name);

  // For a WM_GETOBJECT sent to `hwnd`: the result to return, or nothing to
  // leave the message to the window's own procedure.
  std::optional<LRESULT> Answer(HWND hwnd, WPARAM wParam, LPARAM lParam) const;

 private:
  // Shared with the objects handed out, which may outlive the window: they
  // read the name at each request, and the last one once it is gone.
  std::shared_ptr<std::wstring> name_ = std::make_shared<std::wstring>();
  LONG role_;
};

}  // namespace win32
