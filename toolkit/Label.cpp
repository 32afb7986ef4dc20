#include "toolkit/Label.h"

#include <string>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"

TLabel::TLabel(TComponent* owner) : TControl(owner) {
  SetBounds({0, 0, 65, 17});
}

TLabel::~TLabel() = default;

void TLabel::SetColor(TColor color) {
  if (!IsValidColor(color)) {
    throw EInvalidValue("colour " + std::to_string(static_cast<std::uint32_t>(color)) +
                        " is neither a plain nor a known system colour");
  }
  if (color == color_) return;
  color_ = color;
  if (peer_) peer_->SetColor(ColorToRGB(color_));
}

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (peer_) peer_->SetCaption(caption_);
}

void TLabel::CreatePeer() {
  auto* form = dynamic_cast<TForm*>(Parent());
  if (form == nullptr || form->Peer() == nullptr) return;
  peer_ = Backend().CreatePeer(*this, *form->Peer());
  InitPeer(*peer_);
  peer_->SetCaption(caption_);
  peer_->SetColor(ColorToRGB(color_));
}
