/*
 * Drives the edit-field model without any window. The table tests build a fresh model for each row
 * from a starting text, selection, length limit and read-only flag, run one operation on it, and
 * compare what it returned and the state it left. Positions are counted in characters, not in
 * UTF-8 bytes, so texts mixing characters of one to four bytes expose any byte counting. The undo
 * tests instead run several steps on one model, because the step that is kept depends on which
 * earlier edits changed the text.
 */
#include "toolkit/memory/EditModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace memory {
namespace {

using TMove = TEditModel::TMove;

// Multi-byte characters of 2, 3 and 4 bytes; each counts as one position.
constexpr const char* kE = "é";
constexpr const char* kEuro = "€";
constexpr const char* kEmoji = "😀";
// What the model puts in place of bytes that are not valid UTF-8. It counts as one position: a
// lone \xC3 typed at 1 in "ab" leaves the caret at 2.
constexpr const char* kReplacement = "\xEF\xBF\xBD";

// The state an operation starts from. Caret is the end that moves and may lie before Anchor, as in
// 3, 1. A MaxLength of 0 sets no limit, so rows that leave it out can grow freely.
struct TBefore {
  std::string Text;
  int Anchor = 0;
  int Caret = 0;
  int MaxLength = 0;
  bool ReadOnly = false;
};

// The selection has to follow the text: SetText puts the caret at the end, and SetSelection clamps
// both ends to the text that is there. The limit does not shorten a text already set, so a row may
// start over its limit.
TEditModel Make(const TBefore& before) {
  TEditModel model;
  model.SetText(before.Text);
  model.SetSelection(before.Anchor, before.Caret);
  model.SetMaxLength(before.MaxLength);
  model.SetReadOnly(before.ReadOnly);
  return model;
}

// Returned tells whether the text changed, not whether anything did. Typing "b" over the selected
// "b" of "abc" returns false, yet the selection collapses and the caret goes to 2.
struct TEditCase {
  const char* Name;
  TBefore Before;
  std::function<bool(TEditModel&)> Action;
  std::string Text;
  int SelStart;
  int SelLength;
  bool Returned;
};

// The string is captured by value, since the table keeps the function long after the argument is
// gone.
std::function<bool(TEditModel&)> Type(std::string ch) {
  return [ch](TEditModel& m) { return m.TypeChar(ch); };
}
std::function<bool(TEditModel&)> Paste(std::string clip) {
  return [clip](TEditModel& m) { return m.Paste(clip); };
}
bool Backspace(TEditModel& m) {
  return m.Backspace();
}
bool Delete(TEditModel& m) {
  return m.Delete();
}

// The room left is the limit less the characters outside the selection. With "12345", 1 to 4
// selected and a limit of 3, two characters stay, so pasting "abc" fits just "a" and gives "1a5".
// Typing has no such cut: a character that does not fit is refused, and the text and selection
// stay as they were.
TEST(EditModelTest, UserEdits) {
  // Eight bytes but three positions, so 3 is the end of this text.
  const std::string emojiText = std::string("a") + kEuro + kEmoji;  // 3 characters
  // A paste takes what stands before the first CR or LF. When that is empty, a selection is still
  // deleted: "\nxyz" over the first two characters of "abc" leaves "c".
  const std::vector<TEditCase> cases = {
      {"type at caret", {"ac", 1, 1}, Type("b"), "abc", 2, 0, true},
      {"type over selection", {"abcd", 3, 1}, Type("X"), "aXd", 2, 0, true},
      {"type over same char", {"abc", 1, 2}, Type("b"), "abc", 2, 0, false},
      {"limit refuses 4th char", {"abc", 3, 3, 3}, Type("d"), "abc", 3, 0, false},
      {"limit allows over selection", {"abc", 1, 2, 3}, Type("X"), "aXc", 2, 0, true},
      {"text over limit refuses", {"abcde", 5, 5, 3}, Type("f"), "abcde", 5, 0, false},
      {"multi-byte caret", {emojiText, 3, 3}, Type(kE), emojiText + kE, 4, 0, true},
      {"multi-byte insert inside",
       {emojiText, 2, 2},
       Type(kE),
       std::string("a") + kEuro + kE + kEmoji,
       3,
       0,
       true},
      {"multi-byte under limit",
       {std::string(kE) + kEuro, 2, 2, 3},
       Type(kEmoji),
       std::string(kE) + kEuro + kEmoji,
       3,
       0,
       true},
      {"multi-byte at limit", {emojiText, 3, 3, 3}, Type(kE), emojiText, 3, 0, false},
      {"control char ignored", {"ab", 1, 1}, Type("\t"), "ab", 1, 0, false},
      {"DEL ignored", {"ab", 0, 2}, Type("\x7F"), "ab", 0, 2, false},
      {"several chars ignored", {"ab", 2, 2}, Type("cd"), "ab", 2, 0, false},
      {"empty ignored", {"ab", 2, 2}, Type(""), "ab", 2, 0, false},
      {"invalid typed",
       {"ab", 1, 1},
       Type("\xC3"),
       std::string("a") + kReplacement + "b",
       2,
       0,
       true},
      {"type read-only", {"ab", 0, 2, 0, true}, Type("x"), "ab", 0, 2, false},

      {"paste cut to room", {"1", 1, 1, 3}, Paste("56789"), "156", 3, 0, true},
      {"paste no room", {"123", 1, 1, 3}, Paste("x"), "123", 1, 0, false},
      {"paste room from selection", {"12345", 1, 4, 3}, Paste("abc"), "1a5", 2, 0, true},
      {"paste multi-byte room",
       {kE, 1, 1, 3},
       Paste(std::string(kEmoji) + kEuro + "x"),
       std::string(kE) + kEmoji + kEuro,
       3,
       0,
       true},
      {"paste at line break", {"ab", 1, 1}, Paste("xy\nz"), "axyb", 3, 0, true},
      {"paste at CR", {"ab", 2, 2}, Paste("x\r\ny"), "abx", 3, 0, true},
      {"paste empty line deletes selection", {"abc", 0, 2}, Paste("\nxyz"), "c", 0, 0, true},
      {"paste empty no selection", {"abc", 1, 1}, Paste(""), "abc", 1, 0, false},
      {"paste same as selection", {"abc", 0, 3}, Paste("abc"), "abc", 3, 0, false},
      {"paste invalid", {"", 0, 0}, Paste("a\xFF"), std::string("a") + kReplacement, 2, 0, true},
      {"paste read-only", {"ab", 1, 1, 0, true}, Paste("x"), "ab", 1, 0, false},

      {"backspace middle", {"abc", 2, 2}, Backspace, "ac", 1, 0, true},
      {"backspace at start", {"abc", 0, 0}, Backspace, "abc", 0, 0, false},
      {"backspace at end", {"abc", 3, 3}, Backspace, "ab", 2, 0, true},
      {"backspace multi-byte", {emojiText, 3, 3}, Backspace, std::string("a") + kEuro, 2, 0, true},
      {"backspace selection", {"abcd", 3, 1}, Backspace, "ad", 1, 0, true},
      {"backspace read-only", {"abc", 2, 2, 0, true}, Backspace, "abc", 2, 0, false},
      {"delete middle", {"abc", 1, 1}, Delete, "ac", 1, 0, true},
      {"delete at start", {"abc", 0, 0}, Delete, "bc", 0, 0, true},
      {"delete at end", {"abc", 3, 3}, Delete, "abc", 3, 0, false},
      {"delete multi-byte", {emojiText, 1, 1}, Delete, std::string("a") + kEmoji, 1, 0, true},
      {"delete selection", {"abcd", 0, 4}, Delete, "", 0, 0, true},
      {"delete read-only", {"abc", 1, 1, 0, true}, Delete, "abc", 1, 0, false},
  };
  // State is compared after refused edits too, so a false result that still altered the text or
  // lost the selection fails.
  for (const TEditCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditModel model = Make(c.Before);
    EXPECT_EQ(c.Action(model), c.Returned);
    EXPECT_EQ(model.Text(), c.Text);
    EXPECT_EQ(model.SelStart(), c.SelStart);
    EXPECT_EQ(model.SelLength(), c.SelLength);
  }
}

// Cutting is an edit and is refused when read-only; copying is not, and still gives the selected
// text.
TEST(EditModelTest, CutAndCopy) {
  // Clip is empty when there is nothing to hand to the clipboard, which is different from handing
  // over an empty string.
  struct TCase {
    const char* Name;
    TBefore Before;
    bool Cut;
    std::optional<std::string> Clip;
    std::string Text;
    int SelStart;
    int SelLength;
  };
  const std::vector<TCase> cases = {
      {"cut", {"abcd", 3, 1}, true, "bc", "ad", 1, 0},
      {"cut multi-byte",
       {std::string("x") + kEmoji + kE, 1, 3},
       true,
       std::string(kEmoji) + kE,
       "x",
       1,
       0},
      {"cut nothing selected", {"abcd", 2, 2}, true, std::nullopt, "abcd", 2, 0},
      {"cut read-only", {"abcd", 1, 3, 0, true}, true, std::nullopt, "abcd", 1, 2},
      {"copy",
       {std::string("a") + kEuro + "b", 2, 0},
       false,
       std::string("a") + kEuro,
       std::string("a") + kEuro + "b",
       0,
       2},
      {"copy nothing selected", {"abcd", 2, 2}, false, std::nullopt, "abcd", 2, 0},
      {"copy read-only", {"abcd", 1, 3, 0, true}, false, "bc", "abcd", 1, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditModel model = Make(c.Before);
    // Just the chosen operation runs, so a copy row also proves that the text and selection are
    // left alone.
    EXPECT_EQ(c.Cut ? model.Cut() : model.Copy(), c.Clip);
    EXPECT_EQ(model.Text(), c.Text);
    EXPECT_EQ(model.SelStart(), c.SelStart);
    EXPECT_EQ(model.SelLength(), c.SelLength);
  }
}

// Undo exchanges the current state with the kept one, so calling it twice comes back to the edited
// text.
TEST(EditModelTest, UndoSwapsWithTheLastEdit) {
  TEditModel model = Make({"abcd", 1, 3});
  EXPECT_FALSE(model.Undo()) << "no edit yet";

  ASSERT_TRUE(model.TypeChar("X"));
  ASSERT_EQ(model.Text(), "aXd");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "abcd");
  EXPECT_EQ(model.SelStart(), 1);
  EXPECT_EQ(model.SelLength(), 2);
  // Start 1 and length 2 would fit a caret at either end; this shows that the direction of the
  // selection comes back too.
  EXPECT_EQ(model.Caret(), 3);

  EXPECT_TRUE(model.Undo()) << "second undo redoes";
  EXPECT_EQ(model.Text(), "aXd");
  EXPECT_EQ(model.SelStart(), 2);
  EXPECT_EQ(model.SelLength(), 0);

  // Undo changes the text, so read-only refuses it like any other edit.
  model.SetReadOnly(true);
  EXPECT_FALSE(model.Undo());
  EXPECT_EQ(model.Text(), "aXd");
  model.SetReadOnly(false);

  // Only one level: the step is the state just before the latest edit.
  ASSERT_TRUE(model.Backspace());
  // From "aXd" with the caret at 2, the first Backspace gives "ad" and the second "d". Undo goes
  // back to "ad" with the caret at 1, not to "aXd".
  ASSERT_TRUE(model.Backspace());
  ASSERT_EQ(model.Text(), "d");
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "ad");
  EXPECT_EQ(model.Caret(), 1);
}

// After "c" is typed the field is full and the caret is at the end, so the next three calls change
// nothing. Had one of them stored its own state as the step, Undo would give "abc" instead of
// "ab".
TEST(EditModelTest, RefusedOrUnchangedEditKeepsUndoStep) {
  TEditModel model = Make({"ab", 2, 2, 3});
  ASSERT_TRUE(model.TypeChar("c"));
  EXPECT_FALSE(model.TypeChar("d"));  // over the limit
  EXPECT_FALSE(model.Paste(""));
  EXPECT_FALSE(model.Delete());
  EXPECT_TRUE(model.Undo());
  EXPECT_EQ(model.Text(), "ab");
}

// Text set by the program is no user edit: five characters go in despite the limit of 3, and the
// step from typing "c" is dropped, so Undo cannot bring back the older text.
TEST(EditModelTest, SetTextIgnoresLimitAndForgetsUndo) {
  TEditModel model = Make({"ab", 2, 2, 3});
  ASSERT_TRUE(model.TypeChar("c"));
  model.SetText("12345");
  EXPECT_EQ(model.Text(), "12345");
  EXPECT_EQ(model.SelStart(), 5);
  EXPECT_EQ(model.SelLength(), 0);
  EXPECT_FALSE(model.Undo());
  EXPECT_EQ(model.Text(), "12345");

  // The cut-off two-byte sequence becomes one replacement character, not one for each byte, hence
  // a caret at 2.
  model.SetText(std::string(kEmoji) + "\xE2\x82");
  EXPECT_EQ(model.Text(), std::string(kEmoji) + kReplacement);
  EXPECT_EQ(model.Caret(), 2);
}

// Each end is clamped on its own to 0 to 3, the length of the text in characters, and keeps its
// role. Thus 99, -1 becomes anchor 3 and caret 0: start 0, length 3, caret still at the front.
TEST(EditModelTest, SetSelectionClamps) {
  struct TCase {
    int Anchor, Caret;
    int SelStart, SelLength, ExpectedCaret;
  };
  const std::vector<TCase> cases = {
      {-3, 2, 0, 2, 2}, {1, 99, 1, 2, 3}, {99, -1, 0, 3, 0}, {2, 2, 2, 0, 2}, {3, 0, 0, 3, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Anchor << ", " << c.Caret);
    TEditModel model = Make({std::string("a") + kEmoji + kE, c.Anchor, c.Caret});
    EXPECT_EQ(model.SelStart(), c.SelStart);
    EXPECT_EQ(model.SelLength(), c.SelLength);
    EXPECT_EQ(model.Caret(), c.ExpectedCaret);
  }
}

// Without Extend, Left and Right on a selection go to its lower or upper edge and take no further
// step, whichever end the caret is at: 1 to 3 gives 1 or 3. With Extend the anchor stays and the
// caret alone moves, so anchor 3 and caret 1 moved right select 2 to 3.
TEST(EditModelTest, MoveAndSelectAll) {
  struct TCase {
    const char* Name;
    int Anchor, Caret;
    TMove Move;
    bool Extend;
    int SelStart, SelLength, ExpectedCaret;
  };
  // Text has 4 characters.
  const std::vector<TCase> cases = {
      {"left", 2, 2, TMove::Left, false, 1, 0, 1},
      {"left at start", 0, 0, TMove::Left, false, 0, 0, 0},
      {"left collapses to start", 1, 3, TMove::Left, false, 1, 0, 1},
      {"left collapses reversed", 3, 1, TMove::Left, false, 1, 0, 1},
      {"right", 2, 2, TMove::Right, false, 3, 0, 3},
      {"right at end", 4, 4, TMove::Right, false, 4, 0, 4},
      {"right collapses to end", 3, 1, TMove::Right, false, 3, 0, 3},
      {"home", 1, 3, TMove::Home, false, 0, 0, 0},
      {"end", 3, 1, TMove::End, false, 4, 0, 4},
      {"shift left", 2, 2, TMove::Left, true, 1, 1, 1},
      {"shift left crosses anchor", 2, 3, TMove::Left, true, 2, 0, 2},
      {"shift left at start", 2, 0, TMove::Left, true, 0, 2, 0},
      {"shift right from selection caret", 3, 1, TMove::Right, true, 2, 1, 2},
      {"shift right at end", 1, 4, TMove::Right, true, 1, 3, 4},
      {"shift home", 2, 3, TMove::Home, true, 0, 2, 0},
      {"shift end", 2, 1, TMove::End, true, 2, 2, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEditModel model = Make({std::string("a") + kEuro + kEmoji + "b", c.Anchor, c.Caret});
    model.Move(c.Move, c.Extend);
    EXPECT_EQ(model.SelStart(), c.SelStart);
    EXPECT_EQ(model.SelLength(), c.SelLength);
    EXPECT_EQ(model.Caret(), c.ExpectedCaret);
  }

  TEditModel model = Make({std::string(kE) + "xy", 1, 1});
  // The caret had been at 1; selecting all takes it to the end, so a later extending move starts
  // from there.
  model.SelectAll();
  EXPECT_EQ(model.SelStart(), 0);
  EXPECT_EQ(model.SelLength(), 3);
  EXPECT_EQ(model.Caret(), 3);
  EXPECT_EQ(model.Copy(), std::string(kE) + "xy");
}

}  // namespace
}  // namespace memory
