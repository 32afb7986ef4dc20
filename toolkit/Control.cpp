/*
 * Keeps a control's bounds, visibility and accessible name, and mirrors them to the native peer
 * while there is one. A setter stores the value before forwarding it, so state set without a peer
 * waits until InitPeer pushes it to a new one. Changing the parent also ends the old peer and, if
 * the new parent has a peer, makes another.
 */
#include "toolkit/Control.h"

#include <string>

#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Scaling.h"
#include "toolkit/WinControl.h"

namespace {

void CheckCoordinate(const char* what, int value, int min) {
  if (value < min || value > kMaxCoordinate) {
    throw EInvalidValue(std::string(what) + " " + std::to_string(value) + " is outside " +
                        std::to_string(min) + ".." + std::to_string(kMaxCoordinate));
  }
}

}  // namespace

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // The derived part, and with it the peer, is gone already: no virtual calls here.
  if (parent_ != nullptr) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_ != nullptr) {
    // The peer goes while parent_ still names the old parent; the new one is made only once the
    // control is in the new parent's list.
    DestroyPeer();
    parent_->RemoveControl(this);
  }
  parent_ = parent;
  if (parent_ != nullptr) {
    parent_->InsertControl(this);
    if (parent_->HasPeer()) CreatePeer();
  }
}

void TControl::SetLeft(int left) {
  SetBounds({left, bounds_.Top, bounds_.Width, bounds_.Height});
}
void TControl::SetTop(int top) {
  SetBounds({bounds_.Left, top, bounds_.Width, bounds_.Height});
}
void TControl::SetWidth(int width) {
  SetBounds({bounds_.Left, bounds_.Top, width, bounds_.Height});
}
void TControl::SetHeight(int height) {
  SetBounds({bounds_.Left, bounds_.Top, bounds_.Width, height});
}

// The four checks precede the assignment, so a rejected rectangle leaves bounds_ and the peer as
// they were. The single-edge setters come through here and get the same checks.
void TControl::SetBounds(const TRect& bounds) {
  CheckCoordinate("Left", bounds.Left, -kMaxCoordinate);
  CheckCoordinate("Top", bounds.Top, -kMaxCoordinate);
  CheckCoordinate("Width", bounds.Width, 0);
  CheckCoordinate("Height", bounds.Height, 0);
  if (bounds == bounds_) return;
  bounds_ = bounds;
  if (auto* peer = BasePeer()) peer->SetBounds(bounds_);
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (auto* peer = BasePeer()) peer->SetVisible(visible_);
}

void TControl::SetAccessibleName(const std::string& name) {
  if (name == accessibleName_) return;
  accessibleName_ = name;
  if (auto* peer = BasePeer()) peer->SetAccessibleName(accessibleName_);
}

TRect TControl::ScaledBounds(const TRect& design, const TScaling& scaling, int /*designTextHeight*/,
                             int /*textHeight*/) const {
  return scaling.Scale(design);
}

void TControl::InitPeer(TControlPeer& peer) const {
  peer.SetBounds(bounds_);
  peer.SetVisible(visible_);
  peer.SetAccessibleName(accessibleName_);
}

TFormPeer* TControl::ParentFormPeer() const {
  // Without a parent the cast yields null, as it does for a parent that is not a TForm.
  const auto* form = dynamic_cast<const TForm*>(parent_);
  return form != nullptr ? form->Peer() : nullptr;
}
