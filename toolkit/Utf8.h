#pragma once

#include <string>
#include <string_view>
#include <vector>

// Character counting over UTF-8 texts, where positions count characters.
// Built on utfcpp; text that is not valid UTF-8 counts each stray byte as one
// character, so no input can make these read out of bounds.
namespace text {

int CharCount(std::string_view s);
// Byte offset of the character at `index`, clamped to 0..size.
std::size_t ByteOffset(std::string_view s, int index);
// The characters of `s`, each a view into `s`.
std::vector<std::string_view> SplitChars(std::string_view s);
bool IsValidUtf8(std::string_view s);
// Invalid sequences replaced by U+FFFD.
std::string ToValidUtf8(std::string_view s);

}  // namespace text
