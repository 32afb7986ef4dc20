// Every truncation of the shipped window description fails to build with a
// located read error; only trailing blanks may go.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Exceptions.h"
#include "toolkit/memory/MemoryBackend.h"
#include "ui/Unit1.h"

namespace {

// Where reading stops at the latest in `text`: just past its last character.
TSourcePos EndOf(std::string_view text) {
  TSourcePos pos;
  for (char c : text) {
    if (c == '\n') {
      ++pos.Line;
      pos.Column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++pos.Column;
    }
  }
  return pos;
}

TEST(TruncatedDescriptionTest, EveryTruncationOfTheShippedDescriptionFails) {
  memory::MemoryBackend().Reset();
  const std::string text = memory::MemoryBackend().FindResource("TFORM1").value();
  TApplication application;
  const std::size_t essential = text.find_last_not_of(" \t\r\n") + 1;
  std::vector<std::string> wrong;
  for (std::size_t size = 0; size <= text.size(); ++size) {
    const std::string prefix = text.substr(0, size);
    memory::MemoryBackend().OverrideResource("TFORM1", prefix);
    try {
      TForm1 form(&application);
      if (size < essential) wrong.push_back(std::to_string(size) + ": built");
    } catch (const EReadError& e) {
      const TSourcePos end = EndOf(prefix);
      if (size >= essential) wrong.push_back(std::to_string(size) + ": " + e.what());
      if (e.Pos.Line > end.Line || (e.Pos.Line == end.Line && e.Pos.Column > end.Column)) {
        wrong.push_back(std::to_string(size) + ": position past the end: " + e.what());
      }
    }
  }
  EXPECT_THAT(wrong, ::testing::IsEmpty());
  memory::MemoryBackend().Reset();
}

}  // namespace
