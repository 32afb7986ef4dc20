/*
 * Converts text between UTF-8 and UTF-16, maps positions by walking from the start with a
 * surrogate pair as one character, and reads a window's text by message.
 */
#include "toolkit/win32/WideText.h"

#include "toolkit/win32/Win32Api.h"

#include <algorithm>

namespace win32 {
namespace {

bool IsLeadSurrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}

}  // namespace

std::wstring Widen(std::string_view utf8) {
  // The API fails on a zero length, so empty text returns early.
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  // The first call only measures; the explicit size keeps a terminator out of the count.
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

int UnitOffset(std::wstring_view text, int index) {
  std::size_t offset = 0;
  for (int i = 0; i < index && offset < text.size(); ++i) {
    const bool pair = IsLeadSurrogate(text[offset]) && offset + 1 < text.size();
    offset += pair ? 2 : 1;
  }
  return static_cast<int>(offset);
}

int CharIndex(std::wstring_view text, int offset) {
  // A negative offset becomes 0 before the cast, which would otherwise wrap it to a huge value.
  const auto end = std::min(static_cast<std::size_t>(std::max(offset, 0)), text.size());
  int index = 0;
  for (std::size_t at = 0; at < end; ++index) {
    const bool pair = IsLeadSurrogate(text[at]) && at + 1 < text.size();
    at += pair ? 2 : 1;
  }
  return index;
}

std::wstring WindowText(void* window) {
  auto* hwnd = static_cast<HWND>(window);
  const auto length = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()),
                                reinterpret_cast<LPARAM>(text.data()));
  // WM_GETTEXT counts the terminator in the buffer size but not in its result, and the length
  // reported beforehand may be too large.
  text.resize(static_cast<std::size_t>(got));
  return text;
}

}  // namespace win32
