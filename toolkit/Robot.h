#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Keys.h"

class TControl;
class TEdit;
class TForm;
class TScrollBar;
class TWinControl;

// Where on a scroll bar a click lands.
enum class TScrollPart : std::uint8_t { BackArrow, ForwardArrow, BackTrack, ForwardTrack };

// Acts on a shown form as a person would, through the backend's real input
// path, and reads back what the person sees. Tests written against a Robot
// run unchanged on every backend.
class Robot {
 public:
  virtual ~Robot() = default;

  // ---- keyboard, to the control with the focus ----
  // Types `text` one keystroke per character.
  virtual void Type(std::string_view text) = 0;
  // A key with modifiers, from the keypad or not: see TKeyChord.
  virtual void Press(const TKeyChord& chord) = 0;
  virtual void Press(TKey key) { Press(TKeyChord(key)); }

  // ---- mouse ----
  // Clicks into a field so that the caret stands before character `position`.
  virtual void Click(TEdit& field, int position) = 0;
  // Selects `length` characters from `start` with the mouse.
  virtual void Select(TEdit& field, int start, int length) = 0;
  virtual void Click(TScrollBar& bar, TScrollPart part) = 0;
  // Drags the thumb: press on it, move it to positions, release it.
  virtual void PressThumb(TScrollBar& bar) = 0;
  virtual void MoveThumb(int position) = 0;
  virtual void ReleaseThumb() = 0;
  // The window's close button.
  virtual void CloseWindow() = 0;

  // ---- the clipboard, as other programs see it ----
  virtual void SetClipboardText(std::string_view text) = 0;
  virtual std::string ClipboardText() = 0;

  // ---- the exception report ----
  // An error box as shown: its caption and its text.
  struct TReport {
    std::string Caption;
    std::string Text;
    bool operator==(const TReport&) const = default;
  };
  // The error boxes shown since the last call, oldest first. The robot
  // answers every box with OK as a person would, so a report never holds up
  // the action that raised it.
  virtual std::vector<TReport> TakeReports() = 0;

  // ---- what the person sees ----
  virtual TWinControl* Focused() = 0;
  // The colour painted at the middle of a control, red in the low byte.
  virtual std::uint32_t ShownColor(TControl& control) = 0;
  virtual std::string ShownText(TEdit& field) = 0;
  virtual int ShownPosition(TScrollBar& bar) = 0;

  // Convenience: clipboard then Ctrl+V.
  void Paste(std::string_view text) {
    SetClipboardText(text);
    Press(TKey::Paste);
  }
  // Convenience: a whole drag through the given positions.
  template <class... Positions>
  void DragThumb(TScrollBar& bar, Positions... positions) {
    PressThumb(bar);
    (MoveThumb(positions), ...);
    ReleaseThumb();
  }
};

// The Robot of the linked backend, for a form that has been shown.
std::unique_ptr<Robot> CreateRobot(TForm& form);
