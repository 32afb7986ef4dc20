/*
 * Keeps a control's list of children and its tab settings, and passes focus requests to the peer.
 * Focus is known to the peer alone, so without one Focused is false and SetFocus does nothing.
 * Changed tab settings and removed children are reported up the parent chain to the form.
 */
#include "toolkit/WinControl.h"

#include <algorithm>
#include <string>

#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

void TWinControl::SetTabOrder(int tabOrder) {
  if (tabOrder < 0 || tabOrder > kMaxCoordinate) {
    throw EInvalidValue("TabOrder " + std::to_string(tabOrder) + " is negative or too large");
  }
  if (tabOrder == tabOrder_) return;
  tabOrder_ = tabOrder;
  TabOrderChanged();
}

void TWinControl::SetTabStop(bool tabStop) {
  if (tabStop == tabStop_) return;
  tabStop_ = tabStop;
  TabOrderChanged();
}

bool TWinControl::Focused() const {
  auto* peer = WinPeer();
  return peer != nullptr && peer->HasFocus();
}

void TWinControl::SetFocus() {
  if (auto* peer = WinPeer()) peer->SetFocus();
}

void TWinControl::SystemColorsChanged() {
  for (TControl* control : controls_)
    control->SystemColorsChanged();
}

void TWinControl::CreateChildPeers() {
  // Peers may report back while they are made: walk a copy.
  const std::vector<TControl*> children = controls_;
  for (TControl* child : children) {
    // A child may have gained its peer while an earlier one was being made.
    if (!child->HasPeer()) child->CreatePeer();
  }
}

void TWinControl::TabOrderChanged() {
  // A control that is not on a form yet finds none and nothing happens, so constructors may set a
  // tab stop.
  for (TControl* control = this; control != nullptr; control = control->Parent()) {
    if (auto* form = dynamic_cast<TForm*>(control)) {
      form->TabStopsChanged();
      return;
    }
  }
}

void TWinControl::InsertControl(TControl* control) {
  controls_.push_back(control);
}

void TWinControl::RemoveControl(TControl* control) {
  std::erase(controls_, control);
  TabOrderChanged();
}
