/*
 * Keeps what the toolkit asks of its native side and imitates a few reactions to it: focus, label
 * painting and the report of a user's edit. Labels sign on with their form peer, whose Paint()
 * then brings their shown colours up to date.
 */
#include "toolkit/memory/MemoryPeers.h"

#include <algorithm>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"

namespace memory {

void TMemoryEditPeer::FocusEntered(TFocusReason reason) {
  if (reason == TFocusReason::Tab && AutoSelect) Model.SelectAll();
}

void TMemoryEditPeer::ReportEdit(bool changed) {
  // Last step: the handlers this runs may write back into this peer.
  if (changed) edit_.TextEdited(Model.Text());
}

void TMemoryScrollBarPeer::SetRange(int min, int max) {
  Min = min;
  Max = max;
}

void TMemoryScrollBarPeer::SetSteps(int smallChange, int largeChange) {
  SmallChange = smallChange;
  LargeChange = largeChange;
}

TMemoryLabelPeer::TMemoryLabelPeer(TMemoryFormPeer& form) : form_(form) {
  form_.AddLabel(this);
}

TMemoryLabelPeer::~TMemoryLabelPeer() {
  form_.RemoveLabel(this);
}

// Painted keeps the old colour until the next Paint(). Each call counts as a request, even one
// that repeats the colour.
void TMemoryLabelPeer::SetColor(std::uint32_t rgb) {
  Color = rgb;
  ++RepaintRequests;
  dirty_ = true;
}

void TMemoryLabelPeer::Paint() {
  if (!dirty_) return;
  Painted = Color;
  dirty_ = false;
}

void TMemoryFormPeer::SetBorder(TFormBorderStyle style, TBorderIcons icons) {
  BorderStyle = style;
  BorderIcons = icons;
}

void TMemoryFormPeer::SetVisible(bool visible) {
  Visible = visible;
  if (!visible) return;
  // Labels are painted before Activated(), so whatever that call runs already finds their new
  // colours in Painted.
  Paint();
  form_.Activated();
}

void TMemoryFormPeer::Focus(TWinControlPeer* peer, TFocusReason reason) {
  // Focusing the peer that already has the focus is no entry: a Tab that comes back to the same
  // field leaves its selection alone.
  if (peer == focused_) return;
  focused_ = peer;
  if (auto* edit = dynamic_cast<TMemoryEditPeer*>(peer)) edit->FocusEntered(reason);
}

void TMemoryFormPeer::Forget(TWinControlPeer* peer) {
  if (focused_ == peer) focused_ = nullptr;
}

void TMemoryFormPeer::Paint() {
  for (TMemoryLabelPeer* label : labels_)
    label->Paint();
}

void TMemoryFormPeer::RemoveLabel(TMemoryLabelPeer* label) {
  std::erase(labels_, label);
}

}  // namespace memory
