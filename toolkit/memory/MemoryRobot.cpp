/*
 * Plays the user against a form whose peers live in memory. A key goes to the peer that has the
 * focus: in a field it changes the edit model first and then reports the edit to the control,
 * while on a scroll bar it becomes a scroll code sent to the control. Mouse actions move the focus
 * first and then act. Peers are looked up anew for each action, since handlers may change the form
 * in between. A thumb drag is the one action that spans calls: press, any number of moves,
 * release.
 */
#include "toolkit/memory/MemoryRobot.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/Utf8.h"
#include "toolkit/memory/MemoryBackend.h"
#include "toolkit/memory/MemoryPeers.h"

namespace memory {
namespace {

// Throws both when the control has no peer and when its peer is of another kind, as dynamic_cast
// gives null in either case. A test that acts on a control which isn't shown thus fails loudly.
template <class Peer>
Peer& PeerOf(const TControl& control) {
  auto* peer = dynamic_cast<Peer*>(control.BasePeer());
  if (peer == nullptr) throw std::logic_error("the robot acts on a control that is not shown");
  return *peer;
}

}  // namespace

TMemoryRobot::TMemoryRobot(TForm& form) : form_(form) {}

TMemoryFormPeer& TMemoryRobot::FormPeer() const {
  return PeerOf<TMemoryFormPeer>(form_);
}

void TMemoryRobot::Type(std::string_view text) {
  // The keys are the caller's; a handler may change whatever `text` views.
  const std::string keys(text);
  for (std::string_view c : text::SplitChars(keys)) {
    // Each keystroke goes to whatever has the focus by then.
    if (auto* field = dynamic_cast<TMemoryEditPeer*>(FormPeer().FocusedPeer())) {
      // The model is changed first, and its result decides whether the control hears of it: a
      // refused character, say one over the limit, reports nothing.
      field->ReportEdit(field->Model.TypeChar(c));
    }
  }
}

void TMemoryRobot::Press(const TKeyChord& chord) {
  // Alt chords are the system's and the window manager's: none reaches the
  // window's controls. With Ctrl held too (AltGr to Windows) they arrive as
  // Ctrl chords.
  if (chord.Alt && !chord.Ctrl) return;
  if (chord.Keypad && chord.KeypadDigit() == 0 && chord.BaseKey() != TKey::Enter) {
    throw std::logic_error("the keypad has no such key");
  }
  // A keypad digit is typed text, so it takes the same path as Type() and obeys the field's limit
  // and read-only state.
  if (chord.TypesDigit()) return Type(std::string(1, chord.KeypadDigit()));
  const TKey key = chord.BaseKey();
  if (key == TKey::Tab) {
    if (chord.Ctrl) throw std::logic_error("the memory robot does not model Ctrl+Tab");
    return Tab(!chord.ShiftHeld());
  }
  // With nothing focused both casts below give null, and the key is dropped.
  TWinControlPeer* focused = FormPeer().FocusedPeer();
  if (auto* field = dynamic_cast<TMemoryEditPeer*>(focused)) return PressInField(*field, chord);
  if (auto* bar = dynamic_cast<TMemoryScrollBarPeer*>(focused)) return PressOnBar(*bar, chord);
}

void TMemoryRobot::PressInField(TMemoryEditPeer& field, const TKeyChord& chord) {
  TEditModel& model = field.Model;
  using TMove = TEditModel::TMove;
  const TKey key = chord.BaseKey();
  const bool extend = chord.ShiftHeld();
  // Moving keys take Ctrl (by words, or to the ends of the line) and Shift
  // (selecting); the editing keys and commands are modelled as pressed alone.
  switch (key) {
    case TKey::Left:
      return model.Move(chord.Ctrl ? TMove::WordLeft : TMove::Left, extend);
    case TKey::Right:
      return model.Move(chord.Ctrl ? TMove::WordRight : TMove::Right, extend);
    case TKey::Home:
      return model.Move(TMove::Home, extend);
    case TKey::End:
      return model.Move(TMove::End, extend);
    case TKey::Up:
    case TKey::Down:
    case TKey::PageUp:
    case TKey::PageDown:
      return;  // a single-line field has no lines or pages to go to
    default:
      break;
  }
  // Commands such as Paste are keys of their own here, so they must come without Ctrl. Moving keys
  // have returned above and never get this far.
  if (chord.Ctrl || chord.Shift) {
    throw std::logic_error("the memory robot models editing keys without modifiers only");
  }
  switch (key) {
    case TKey::SelectAll:
      return model.SelectAll();
    case TKey::Backspace:
      return field.ReportEdit(model.Backspace());
    case TKey::Delete:
      return field.ReportEdit(model.Delete());
    case TKey::Undo:
      return field.ReportEdit(model.Undo());
    case TKey::Paste:
      return field.ReportEdit(model.Paste(MemoryBackend().Clipboard));
    case TKey::Copy:
      // Without a selection Copy() gives nothing, and the clipboard keeps what it had.
      if (auto copied = model.Copy()) MemoryBackend().Clipboard = *copied;
      return;
    case TKey::Cut:
      if (auto cut = model.Cut()) {
        // The clipboard is filled before the edit is reported, so a handler that reads it finds
        // the cut text. Cut() gives a value only when it removed something, hence the plain true.
        MemoryBackend().Clipboard = *cut;
        field.ReportEdit(true);
      }
      return;
    default:
      return;  // Enter and Escape mean nothing in a field
  }
}

// Keys without a scroll code are ignored. The peer's Position isn't touched here; the control
// decides what a step does.
void TMemoryRobot::PressOnBar(TMemoryScrollBarPeer& bar, const TKeyChord& chord) {
  // The platform's scroll bar reports key steps without an end of scroll.
  if (auto code = TScrollBar::ScrollCodeForKey(chord)) bar.Bar().Scroll(*code);
}

void TMemoryRobot::Tab(bool forward) {
  TMemoryFormPeer& formPeer = FormPeer();
  TWinControl* from = Focused();
  // Without a next stop the focus stays where it is. The Tab reason lets a field with AutoSelect
  // select its whole text.
  if (TWinControl* next = form_.FindNextTabStop(from, forward)) {
    formPeer.Focus(dynamic_cast<TWinControlPeer*>(next->BasePeer()), TFocusReason::Tab);
  }
}

void TMemoryRobot::Click(TEdit& field, int position) {
  auto& peer = PeerOf<TMemoryEditPeer>(field);
  FormPeer().Focus(&peer, TFocusReason::Mouse);
  // Mouse focus selects nothing by itself. Equal anchor and caret drop any old selection, and the
  // model clamps the position to the text.
  peer.Model.SetSelection(position, position);
}

void TMemoryRobot::Select(TEdit& field, int start, int length) {
  auto& peer = PeerOf<TMemoryEditPeer>(field);
  FormPeer().Focus(&peer, TFocusReason::Mouse);
  peer.Model.SetSelection(start, start + length);
}

// One click is one step followed by EndScroll, whichever part was hit.
void TMemoryRobot::Click(TScrollBar& bar, TScrollPart part) {
  FormPeer().Focus(&PeerOf<TMemoryScrollBarPeer>(bar), TFocusReason::Mouse);
  switch (part) {
    case TScrollPart::BackArrow:
      bar.Scroll(TScrollCode::LineBack);
      break;
    case TScrollPart::ForwardArrow:
      bar.Scroll(TScrollCode::LineOn);
      break;
    case TScrollPart::BackTrack:
      bar.Scroll(TScrollCode::PageBack);
      break;
    case TScrollPart::ForwardTrack:
      bar.Scroll(TScrollCode::PageOn);
      break;
  }
  bar.Scroll(TScrollCode::EndScroll);
}

void TMemoryRobot::PressThumb(TScrollBar& bar) {
  auto& peer = PeerOf<TMemoryScrollBarPeer>(bar);
  FormPeer().Focus(&peer, TFocusReason::Mouse);
  dragged_ = &bar;
  // The drag starts from the shown position, so a first move to that same place reports nothing.
  dragPosition_ = peer.Position;
}

void TMemoryRobot::MoveThumb(int position) {
  if (dragged_ == nullptr) throw std::logic_error("MoveThumb without PressThumb");
  const auto& peer = PeerOf<TMemoryScrollBarPeer>(*dragged_);
  // A thumb cannot leave its track, and a move that lands where it stands
  // reports nothing.
  position = std::clamp(position, peer.Min, peer.Max);
  if (position == dragPosition_) return;
  // Kept apart from the peer's Position: a handler that sets the position does not move the drag.
  // It is stored before the call so that the next move is compared with this one.
  dragPosition_ = position;
  dragged_->Scroll(TScrollCode::ThumbTrack, position);
}

void TMemoryRobot::ReleaseThumb() {
  if (dragged_ == nullptr) throw std::logic_error("ReleaseThumb without PressThumb");
  TScrollBar* bar = dragged_;
  // The drag is ended before the handlers run, so one that starts a new drag doesn't have it wiped
  // out afterwards.
  dragged_ = nullptr;
  // Sent even when the thumb never moved; it then carries the position from PressThumb().
  bar->Scroll(TScrollCode::ThumbPosition, dragPosition_);
  bar->Scroll(TScrollCode::EndScroll);
}

void TMemoryRobot::CloseWindow() {
  form_.CloseRequested();
}

void TMemoryRobot::SetClipboardText(std::string_view text) {
  MemoryBackend().Clipboard = std::string(text);
}

std::string TMemoryRobot::ClipboardText() {
  return MemoryBackend().Clipboard;
}

// Hands each error box over once: the list is emptied, so a second call returns only what came
// since.
std::vector<Robot::TReport> TMemoryRobot::TakeReports() {
  std::vector<TReport> reports;
  for (const auto& box : MemoryBackend().ErrorBoxes)
    reports.push_back({box.Caption, box.Text});
  MemoryBackend().ErrorBoxes.clear();
  return reports;
}

// The form peer knows only the focused peer, so the control is found by comparing it with the
// peers of the form's controls. The result is null when none of them has it.
TWinControl* TMemoryRobot::Focused() {
  TWinControlPeer* focused = FormPeer().FocusedPeer();
  if (focused == nullptr) return nullptr;
  for (TControl* control : form_.Controls()) {
    if (control->BasePeer() == focused) return dynamic_cast<TWinControl*>(control);
  }
  return nullptr;
}

std::uint32_t TMemoryRobot::ShownColor(TControl& control) {
  // Pending label colours are painted first, or a label would still give its previous one. A
  // form's colour needs no paint and is read as set.
  FormPeer().Paint();
  if (auto* label = dynamic_cast<TMemoryLabelPeer*>(control.BasePeer())) return label->Painted;
  if (auto* form = dynamic_cast<TMemoryFormPeer*>(control.BasePeer())) return form->Color;
  throw std::logic_error("the memory robot reads colours of labels and forms only");
}

std::string TMemoryRobot::ShownText(TEdit& field) {
  return PeerOf<TMemoryEditPeer>(field).Model.Text();
}

int TMemoryRobot::ShownPosition(TScrollBar& bar) {
  return PeerOf<TMemoryScrollBarPeer>(bar).Position;
}

}  // namespace memory

// The robot keeps a reference, so the form must outlive it. It may be made before the form is
// shown, because the peer is looked up only when the robot acts.
std::unique_ptr<Robot> CreateRobot(TForm& form) {
  return std::make_unique<memory::TMemoryRobot>(form);
}
