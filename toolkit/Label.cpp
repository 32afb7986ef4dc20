/*
 * Holds a label's colour and caption and mirrors them to a native peer when one exists; CreatePeer
 * hands over whatever was set before.
 */
#include "toolkit/Label.h"

#include <string>

#include "toolkit/Backend.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
  SetBounds({0, 0, 65, 17});
}

TLabel::~TLabel() = default;

void TLabel::SetColor(TColor color) {
  CheckColor(color);
  if (color == color_) return;
  color_ = color;
  if (peer_) peer_->SetColor(ColorToRGB(color_));
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (peer_) peer_->SetCaption(caption_);
}

void TLabel::SystemColorsChanged() {
  // The stored colour is unchanged, so SetColor would return early; the peer needs the newly
  // resolved RGB.
  if (peer_ && IsSystemColor(color_)) peer_->SetColor(ColorToRGB(color_));
}

void TLabel::CreatePeer() {
  TFormPeer* parent = ParentFormPeer();
  if (parent == nullptr) return;
  peer_ = Backend().CreatePeer(*this, *parent);
  InitPeer(*peer_);
  peer_->SetCaption(caption_);
  peer_->SetColor(ColorToRGB(color_));
}
