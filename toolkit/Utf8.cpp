/*
 * Walks UTF-8 text one character at a time. Counting, offsets and splitting all advance by
 * CharBytes, so they agree on where characters begin even in broken text; validation and repair go
 * straight to utfcpp.
 */
#include "toolkit/Utf8.h"

#include <utf8.h>

namespace text {
namespace {

// Length in bytes of the character starting at `it`: a valid sequence whole,
// else one stray byte.
std::size_t CharBytes(std::string_view s, std::size_t at) {
  const auto* begin = s.data() + at;
  const auto* next = begin;
  try {
    utf8::next(next, s.data() + s.size());
  } catch (const utf8::exception&) {
    // At least one byte is consumed each time, so the walks end. A sequence cut short by the end
    // of the text also lands here: the bytes E2 82 alone count as two characters.
    return 1;
  }
  return static_cast<std::size_t>(next - begin);
}

}  // namespace

int CharCount(std::string_view s) {
  int count = 0;
  for (std::size_t at = 0; at < s.size(); at += CharBytes(s, at))
    ++count;
  return count;
}

std::size_t ByteOffset(std::string_view s, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index && at < s.size(); ++i)
    at += CharBytes(s, at);
  return at;
}

std::vector<std::string_view> SplitChars(std::string_view s) {
  std::vector<std::string_view> chars;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = CharBytes(s, at);
    chars.push_back(s.substr(at, n));
    at += n;
  }
  return chars;
}

bool IsValidUtf8(std::string_view s) {
  return utf8::is_valid(s.begin(), s.end());
}

std::string ToValidUtf8(std::string_view s) {
  std::string out;
  utf8::replace_invalid(s.begin(), s.end(), std::back_inserter(out));
  return out;
}

}  // namespace text
