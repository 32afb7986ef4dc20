/*
 * Keeps an entry field's text and settings in its own fields and mirrors them to a native peer
 * while one exists. Program writes come through SetText and user edits through TextEdited; both
 * drop unchanged text, store the new one and end in Changed, which raises OnChange. CreatePeer
 * replays the stored state into a new peer.
 */
#include "toolkit/Edit.h"

#include <algorithm>

#include "toolkit/Backend.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Scaling.h"
#include "toolkit/Utf8.h"

TEdit::TEdit(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds({0, 0, 121, 21});
}

TEdit::~TEdit() = default;

void TEdit::SetText(const std::string& text) {
  if (text == text_) return;
  // Stored before the event, so a handler reading Text() sees the new value.
  text_ = text;
  if (peer_) peer_->SetText(text_);
  Changed();
}

void TEdit::TextEdited(const std::string& text) {
  if (text == text_) return;
  // The peer already shows this text; writing it back would move the caret to the end.
  text_ = text;
  Changed();
}

void TEdit::Changed() {
  if (!Loading()) RaiseEvent(onChange_, this);
}

int TEdit::SelStart() const {
  return peer_ ? peer_->SelStart() : text::CharCount(text_);
}

int TEdit::SelLength() const {
  return peer_ ? peer_->SelLength() : 0;
}

void TEdit::SetSelStart(int position) {
  // Counted in characters, not bytes: in "abc", 10 becomes 3 and -1 becomes 0.
  if (peer_) peer_->SetSelection(std::clamp(position, 0, text::CharCount(text_)), 0);
}

void TEdit::SelectAll() {
  if (peer_) peer_->SetSelection(0, text::CharCount(text_));
}

void TEdit::SetMaxLength(int maxLength) {
  if (maxLength < 0) throw EInvalidValue("MaxLength " + std::to_string(maxLength) + " is negative");
  maxLength_ = maxLength;
  if (peer_) peer_->SetMaxLength(maxLength_);
}

void TEdit::SetReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (peer_) peer_->SetReadOnly(readOnly_);
}

void TEdit::SetImeMode(TImeMode mode) {
  imeMode_ = mode;
  if (peer_) peer_->SetImeDisabled(imeMode_ == TImeMode::Disable);
}

void TEdit::SetAutoSelect(bool autoSelect) {
  autoSelect_ = autoSelect;
  if (peer_) peer_->SetAutoSelect(autoSelect_);
}

TRect TEdit::ScaledBounds(const TRect& design, const TScaling& scaling, int designTextHeight,
                          int textHeight) const {
  TRect bounds = scaling.Scale(design);
  // An auto-sized field takes its height from the text height, not from the general scaling.
  if (autoSize_) bounds.Height = AutoSizedFieldHeight(design.Height, designTextHeight, textHeight);
  return bounds;
}

void TEdit::CreatePeer() {
  TFormPeer* parent = ParentFormPeer();
  if (parent == nullptr) return;
  peer_ = Backend().CreatePeer(*this, *parent);
  InitPeer(*peer_);
  peer_->SetMaxLength(maxLength_);
  peer_->SetReadOnly(readOnly_);
  peer_->SetImeDisabled(imeMode_ == TImeMode::Disable);
  peer_->SetAutoSelect(autoSelect_);
  peer_->SetText(text_);
}
