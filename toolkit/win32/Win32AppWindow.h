#pragma once

#include "toolkit/win32/Win32Api.h"

#include <string>

namespace win32 {

// The application's own top-level window. It is never seen: it has no size,
// yet it is the window the taskbar shows, with the application's title and
// icon, and it owns the forms. Minimising the program minimises it and hides
// the forms it owns; restoring it shows them again.
class TWin32AppWindow {
 public:
  TWin32AppWindow() = default;
  ~TWin32AppWindow();
  TWin32AppWindow(const TWin32AppWindow&) = delete;
  TWin32AppWindow& operator=(const TWin32AppWindow&) = delete;

  // Made on first use, titled with the application's title.
  HWND Hwnd();
  // The application's icon, MAINICON, at the system's two sizes, loaded once
  // and kept for the program's life: the window classes carry it, so that
  // Wine makes a window's X icon once, when it maps it, rather than again for
  // every WM_SETICON.
  HICON BigIcon();
  HICON SmallIcon();

  // Puts the button on the taskbar for `form`, shown just before.
  void ShowWith(HWND form);
  // The first show of a program started minimised: the button, minimised,
  // and `form` shown when it is restored.
  void StartMinimized(HWND form);
  void Minimize();
  void SetActiveForm(HWND form) { activeForm_ = form; }
  void FormGone(HWND form);

 private:
  template <class T>
  friend LRESULT CALLBACK ObjectWindowProc(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Restore();
  void PassOnToHiddenForms(UINT message, WPARAM wParam, LPARAM lParam);
  void LoadIcons();

  HWND hwnd_ = nullptr;
  HWND activeForm_ = nullptr;
  HWND showOnRestore_ = nullptr;
  HICON bigIcon_ = nullptr;
  HICON smallIcon_ = nullptr;
  bool iconsLoaded_ = false;
};

// The name of the application's icon among the program's resources.
inline constexpr wchar_t kApplicationIcon[] = L"MAINICON";

}  // namespace win32
