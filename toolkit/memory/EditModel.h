#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace memory {

// The editing behaviour of a platform's single-line edit control, kept in
// memory: text, caret and selection, the character limit for user input,
// read-only, and one-level undo. Texts are UTF-8; every position and length
// counts characters (code points), never bytes.
//
// Program-side calls never count as user edits. Each user-side call returns
// true exactly when it changed the text: that is one change report.
class TEditModel {
 public:
  // ---- program side ----
  const std::string& Text() const { return text_; }
  // Replaces the text, leaves the caret at its end with nothing selected and
  // forgets the undo step. The limit does not apply to program writes.
  void SetText(std::string_view text);
  int SelStart() const;   // start of the selection (the caret when none)
  int SelLength() const;  // characters selected
  int Caret() const { return caret_; }
  // Anchor and caret, each clamped to 0..length; equal values select nothing.
  void SetSelection(int anchor, int caret);
  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }  // 0: no limit
  int MaxLength() const { return maxLength_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool ReadOnly() const { return readOnly_; }

  // ---- user side ----
  // Types one character over the selection. Control characters (below
  // U+0020, and U+007F) are ignored. Refused when the result would exceed the
  // limit or the field is read-only.
  bool TypeChar(std::string_view utf8Char);
  bool Backspace();  // deletes the selection, else the character before the caret
  bool Delete();     // deletes the selection, else the character after the caret
  // Pastes over the selection: only the text before the first line break, then
  // only as many characters as the limit leaves room for.
  bool Paste(std::string_view clipboard);
  // Removes the selection and returns it for the clipboard; nothing (and no
  // change) when nothing is selected or the field is read-only.
  std::optional<std::string> Cut();
  std::optional<std::string> Copy() const;  // nothing when no selection
  bool Undo();  // swaps back to the text and selection before the last user edit

  // Caret movement by keys; `extend` keeps the anchor (Shift held). A word
  // move (Ctrl with Left or Right) goes to the start of the word before the
  // caret, or to the start of the next one.
  enum class TMove { Left, Right, Home, End, WordLeft, WordRight };
  void Move(TMove move, bool extend);
  void SelectAll();

 private:
  struct TState {
    std::string Text;
    int Anchor = 0;
    int Caret = 0;
  };
  // Replaces the selection by `insert` as one user edit, keeping the undo step.
  // Returns whether the text changed.
  bool ReplaceSelection(std::string_view insert);
  // Replaces the characters from..to (from <= to) by `insert`: see ReplaceSelection.
  bool ReplaceRange(int from, int to, std::string_view insert);
  int Length() const;
  // Where a word move from the caret ends.
  int WordEdge(bool forward) const;

  std::string text_;
  int anchor_ = 0;
  int caret_ = 0;
  int maxLength_ = 0;
  bool readOnly_ = false;
  std::optional<TState> undo_;
};

}  // namespace memory
