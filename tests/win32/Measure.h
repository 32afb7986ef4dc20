#pragma once

// What the tests measure of a window as the screen shows it: the extent of
// a text in a font, a control's rectangle in its form, where a field draws
// a character. The same in the program's own process and from outside it.

#include <windows.h>

#include <string>

namespace measure {

// The extent of `text` in `font` on the screen.
inline SIZE Extent(HFONT font, const std::wstring& text) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return size;
}

// A control's rectangle in the form's client area.
inline RECT InClient(HWND form, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// Where `field` draws character `index`, in its client area.
inline int CharX(HWND field, int index) {
  return static_cast<short>(
      LOWORD(SendMessageW(field, EM_POSFROMCHAR, static_cast<WPARAM>(index), 0)));
}

}  // namespace measure
