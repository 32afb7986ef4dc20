#include "toolkit/memory/EditModel.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "toolkit/Utf8.h"

namespace memory {
namespace {

// Control characters are all single bytes in UTF-8, so a byte test is enough.
bool IsControl(std::string_view ch) {
  if (ch.size() != 1) return false;
  const auto byte = static_cast<unsigned char>(ch[0]);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

int TEditModel::Length() const {
  return text::CharCount(text_);
}

void TEditModel::SetText(std::string_view text) {
  text_ = text::ToValidUtf8(text);
  anchor_ = caret_ = Length();
  undo_.reset();
}

int TEditModel::SelStart() const {
  return std::min(anchor_, caret_);
}

int TEditModel::SelLength() const {
  return std::abs(caret_ - anchor_);
}

void TEditModel::SetSelection(int anchor, int caret) {
  const int length = Length();
  anchor_ = std::clamp(anchor, 0, length);
  caret_ = std::clamp(caret, 0, length);
}

bool TEditModel::ReplaceSelection(std::string_view insert) {
  return ReplaceRange(SelStart(), SelStart() + SelLength(), insert);
}

bool TEditModel::ReplaceRange(int from, int to, std::string_view insert) {
  const std::size_t begin = text::ByteOffset(text_, from);
  const std::size_t count = text::ByteOffset(text_, to) - begin;
  // Replacing a range by the same characters leaves the text as it was: that
  // is no change report and no undo step, though the selection still collapses.
  const bool changed = text_.compare(begin, count, insert) != 0;
  if (changed) {
    undo_ = TState{text_, anchor_, caret_};
    text_.replace(begin, count, insert);
  }
  anchor_ = caret_ = from + text::CharCount(insert);
  return changed;
}

bool TEditModel::TypeChar(std::string_view utf8Char) {
  if (readOnly_) return false;
  const std::string ch = text::ToValidUtf8(utf8Char);
  // Anything but exactly one character is not a keystroke; a stray invalid
  // byte has become one U+FFFD above.
  if (text::CharCount(ch) != 1 || IsControl(ch)) return false;
  if (maxLength_ > 0 && Length() - SelLength() + 1 > maxLength_) return false;
  return ReplaceSelection(ch);
}

bool TEditModel::Backspace() {
  if (readOnly_) return false;
  if (SelLength() > 0) return ReplaceSelection({});
  if (caret_ == 0) return false;
  return ReplaceRange(caret_ - 1, caret_, {});
}

bool TEditModel::Delete() {
  if (readOnly_) return false;
  if (SelLength() > 0) return ReplaceSelection({});
  if (caret_ >= Length()) return false;
  return ReplaceRange(caret_, caret_ + 1, {});
}

bool TEditModel::Paste(std::string_view clipboard) {
  if (readOnly_) return false;
  // Line breaks are single bytes that never occur inside a UTF-8 sequence, so
  // cutting before sanitising cannot split a character.
  std::string insert = text::ToValidUtf8(clipboard.substr(0, clipboard.find_first_of("\r\n")));
  if (maxLength_ > 0) {
    const int room = std::max(0, maxLength_ - (Length() - SelLength()));
    insert.resize(text::ByteOffset(insert, room));
  }
  return ReplaceSelection(insert);
}

std::optional<std::string> TEditModel::Cut() {
  if (readOnly_) return std::nullopt;
  std::optional<std::string> removed = Copy();
  if (removed) ReplaceSelection({});
  return removed;
}

std::optional<std::string> TEditModel::Copy() const {
  if (SelLength() == 0) return std::nullopt;
  const std::size_t begin = text::ByteOffset(text_, SelStart());
  const std::size_t end = text::ByteOffset(text_, SelStart() + SelLength());
  return text_.substr(begin, end - begin);
}

bool TEditModel::Undo() {
  if (readOnly_ || !undo_) return false;
  // Swapping keeps the current state as the step, so a second Undo redoes.
  TState current{std::move(text_), anchor_, caret_};
  text_ = std::move(undo_->Text);
  anchor_ = undo_->Anchor;
  caret_ = undo_->Caret;
  const bool changed = text_ != current.Text;
  undo_ = std::move(current);
  return changed;
}

void TEditModel::Move(TMove move, bool extend) {
  const bool collapse = !extend && SelLength() > 0;
  int target = caret_;
  switch (move) {
    case TMove::Left:
      target = collapse ? SelStart() : std::max(0, caret_ - 1);
      break;
    case TMove::Right:
      target = collapse ? SelStart() + SelLength() : std::min(Length(), caret_ + 1);
      break;
    case TMove::Home:
      target = 0;
      break;
    case TMove::End:
      target = Length();
      break;
    case TMove::WordLeft:
    case TMove::WordRight:
      target = WordEdge(move == TMove::WordRight);
      break;
  }
  caret_ = target;
  if (!extend) anchor_ = target;
}

int TEditModel::WordEdge(bool forward) const {
  // The platform edit control's own word breaks: words end at spaces.
  const std::vector<std::string_view> chars = text::SplitChars(text_);
  const auto space = [&chars](int i) { return chars[static_cast<std::size_t>(i)] == " "; };
  const int length = static_cast<int>(chars.size());
  int i = caret_;
  if (forward) {
    while (i < length && !space(i))
      ++i;
    while (i < length && space(i))
      ++i;
  } else {
    while (i > 0 && space(i - 1))
      --i;
    while (i > 0 && !space(i - 1))
      --i;
  }
  return i;
}

void TEditModel::SelectAll() {
  anchor_ = 0;
  caret_ = Length();
}

}  // namespace memory
