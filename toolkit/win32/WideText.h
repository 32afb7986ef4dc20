#pragma once

#include <string>
#include <string_view>

// Conversions at the Win32 boundary: the toolkit holds UTF-8, the W-functions
// take UTF-16. Positions in the toolkit count characters, the native controls
// count UTF-16 units.
namespace win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// The UTF-16 offset of character `index` of `text`, clamped to its length.
int UnitOffset(std::wstring_view text, int index);
// The character index of UTF-16 offset `offset` of `text`.
int CharIndex(std::wstring_view text, int offset);

// The text of a window through WM_GETTEXT, whatever its length.
std::wstring WindowText(void* hwnd);

}  // namespace win32
