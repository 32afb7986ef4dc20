/*
 * Keeps a scroll bar's range, steps and position, and mirrors them to a peer while one exists.
 * User actions arrive through Scroll; every change of position, whether from there, from a caller
 * or from a new range, ends in SetPosition, which clamps it, tells the peer and raises the event.
 * Setters store their value first, so what is set before CreatePeer is handed over when the peer
 * is made.
 */
#include "toolkit/ScrollBar.h"

#include <algorithm>
#include <string>

#include "toolkit/Backend.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Exceptions.h"

namespace {

// Ranges are kept small enough that no step can overflow.
constexpr int kLimit = 1 << 24;

void CheckValue(const char* what, int value, int min, int max) {
  if (value < min || value > max) {
    throw EInvalidValue(std::string(what) + " " + std::to_string(value) + " is outside " +
                        std::to_string(min) + ".." + std::to_string(max));
  }
}

}  // namespace

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) {
  SetTabStop(true);
  SetBounds({0, 0, 121, 17});
}

TScrollBar::~TScrollBar() = default;

void TScrollBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  // Stored before the peer is told, so a peer that reports the same position back stops at the
  // equality test above.
  position_ = position;
  if (peer_) peer_->SetPosition(position_);
  // The handler runs last, when field and thumb already agree, so it may read or set the position
  // itself.
  if (!Loading()) RaiseEvent(onChange_, this);
}

void TScrollBar::SetMin(int min) {
  CheckValue("Min", min, -kLimit, kLimit);
  // A Min above Max takes Max along: on 0..100, SetMin(150) gives 150..150 and moves the position
  // to 150.
  SetRange(min, std::max(min, max_));
}

void TScrollBar::SetMax(int max) {
  CheckValue("Max", max, -kLimit, kLimit);
  // Unlike SetMin, this refuses to move the other end, so going from 0..100 to -200..-100 needs
  // SetMin first.
  if (max < min_) {
    throw EInvalidValue("Max " + std::to_string(max) + " is below Min " + std::to_string(min_));
  }
  SetRange(min_, max);
}

void TScrollBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  if (peer_) peer_->SetRange(min_, max_);
  // Clamps the position again under the new range: 80 in 0..100 becomes 50 when Max drops to 50,
  // and OnChange runs for it as for any other move.
  SetPosition(position_);
}

void TScrollBar::SetSmallChange(int change) {
  CheckValue("SmallChange", change, 1, kLimit);
  smallChange_ = change;
  if (peer_) peer_->SetSteps(smallChange_, largeChange_);
}

void TScrollBar::SetLargeChange(int change) {
  CheckValue("LargeChange", change, 1, kLimit);
  largeChange_ = change;
  if (peer_) peer_->SetSteps(smallChange_, largeChange_);
}

void TScrollBar::SetPageSize(int pageSize) {
  CheckValue("PageSize", pageSize, 0, kLimit);
  pageSize_ = pageSize;
  if (peer_) peer_->SetPageSize(pageSize_);
}

void TScrollBar::SetKind(TScrollBarKind kind) {
  kind_ = kind;
  if (peer_) peer_->SetKind(kind_);
}

// Steps may run past either end, since SetPosition clamps them. Position and step are each at most
// kLimit in size, so their sum stays within 33554432 and fits an int.
void TScrollBar::Scroll(TScrollCode code, int position) {
  switch (code) {
    case TScrollCode::LineBack:
      SetPosition(position_ - smallChange_);
      break;
    case TScrollCode::LineOn:
      SetPosition(position_ + smallChange_);
      break;
    case TScrollCode::PageBack:
      SetPosition(position_ - largeChange_);
      break;
    case TScrollCode::PageOn:
      SetPosition(position_ + largeChange_);
      break;
    case TScrollCode::ThumbTrack:
    case TScrollCode::ThumbPosition:
      // A release at the position last tracked changes nothing, so it raises no second OnChange.
      SetPosition(position);
      break;
    case TScrollCode::Top:
      SetPosition(min_);
      break;
    case TScrollCode::Bottom:
      SetPosition(max_);
      break;
    case TScrollCode::EndScroll:
      break;
  }
}

std::optional<TScrollCode> TScrollBar::ScrollCodeForKey(const TKeyChord& chord) {
  // Alt makes a system key, except with Ctrl: Ctrl+Alt is how Windows
  // reports AltGr, and its keys reach the control as plain ones.
  if ((chord.Alt && !chord.Ctrl) || chord.TypesDigit()) return std::nullopt;
  switch (chord.BaseKey()) {
    case TKey::Left:
    case TKey::Up:
      return TScrollCode::LineBack;
    case TKey::Right:
    case TKey::Down:
      return TScrollCode::LineOn;
    case TKey::PageUp:
      return TScrollCode::PageBack;
    case TKey::PageDown:
      return TScrollCode::PageOn;
    case TKey::Home:
      return TScrollCode::Top;
    case TKey::End:
      return TScrollCode::Bottom;
    default:
      return std::nullopt;
  }
}

void TScrollBar::CreatePeer() {
  TFormPeer* parent = ParentFormPeer();
  // Without a parent peer peer_ stays null, and the setters go on storing only.
  if (parent == nullptr) return;
  peer_ = Backend().CreatePeer(*this, *parent);
  InitPeer(*peer_);
  peer_->SetKind(kind_);
  // The range goes before the position, so that the peer is not handed a position outside the
  // range it knows.
  peer_->SetRange(min_, max_);
  peer_->SetSteps(smallChange_, largeChange_);
  peer_->SetPageSize(pageSize_);
  peer_->SetPosition(position_);
}
