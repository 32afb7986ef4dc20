#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "toolkit/Exceptions.h"
#include "toolkit/Utf8.h"

// What every fuzzer checks of a failure to read a description. A broken rule
// aborts, which libFuzzer records as a crash with the input that caused it.
namespace fuzz {

[[noreturn]] inline void Finding(const char* what, const std::string& detail) {
  std::fprintf(stderr, "finding: %s: %s\n", what, detail.c_str());
  std::fflush(stderr);
  std::abort();
}

// Just past the last character of `text`, counted as the reader counts:
// lines from 1, columns in characters from 1.
inline TSourcePos EndOf(std::string_view text) {
  TSourcePos pos;
  for (const char c : text) {
    if (c == '\n') {
      ++pos.Line;
      pos.Column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++pos.Column;
    }
  }
  return pos;
}

inline bool IsBefore(TSourcePos a, TSourcePos b) {
  return a.Line < b.Line || (a.Line == b.Line && a.Column < b.Column);
}

// A position that lies in `text` or just past its end.
inline bool IsWithin(TSourcePos pos, std::string_view text) {
  return pos.Line >= 1 && pos.Column >= 1 && !IsBefore(EndOf(text), pos);
}

// The message a report box would show: present and printable as UTF-8.
inline void CheckMessage(const Exception& e) {
  const std::string message = e.what();
  if (message.empty()) Finding("exception with an empty message", "");
  if (!text::IsValidUtf8(message)) Finding("message is not valid UTF-8", message);
}

// A read error names where the text came from and a place inside the text.
inline void CheckReadError(const EReadError& e, std::string_view text, const std::string& origin) {
  CheckMessage(e);
  if (e.Origin != origin) Finding("read error names another origin", e.what());
  if (std::string_view(e.what()).rfind(origin + ", line ", 0) != 0) {
    Finding("read error message does not start with its origin", e.what());
  }
  if (!IsWithin(e.Pos, text)) Finding("read error position outside the text", e.what());
}

}  // namespace fuzz
