#pragma once

// Keys and key chords the toolkit gives meaning to.
enum class TKey {
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  ShiftLeft,
  ShiftRight,
  ShiftHome,
  ShiftEnd,
  Backspace,
  Delete,
  Tab,
  ShiftTab,
  Enter,
  Escape,
  Undo,       // Ctrl+Z
  Cut,        // Ctrl+X
  Copy,       // Ctrl+C
  Paste,      // Ctrl+V
  SelectAll,  // Ctrl+A
};

// A key pressed with modifiers held, as a keyboard reports it. The modifiers
// add to those the key itself implies: {TKey::ShiftLeft, Ctrl} is
// Ctrl+Shift+Left.
//
// Keypad: the keypad's key in the place of `Key` (Left is its 4, Right 6, Up
// 8, Down 2, Home 7, End 1, Page Up 9, Page Down 3, Delete its decimal point,
// Enter its Enter). NumLock: that key pressed with NumLock on, where it types
// its digit (or the decimal sign) instead, unless Shift is held, which makes
// it the moving key again.
struct TKeyChord {
  TKey Key = TKey::Tab;
  bool Ctrl = false;
  bool Shift = false;
  bool Alt = false;
  bool Keypad = false;
  bool NumLock = false;

  // Any key alone.
  constexpr TKeyChord(TKey key) : Key(key) {}  // NOLINT(google-explicit-constructor)
  constexpr TKeyChord(TKey key, bool ctrl, bool shift, bool alt = false, bool keypad = false,
                      bool numLock = false)
      : Key(key), Ctrl(ctrl), Shift(shift), Alt(alt), Keypad(keypad), NumLock(numLock) {}

  bool operator==(const TKeyChord&) const = default;

  // The key without the Shift its name implies (ShiftLeft is Left, ShiftTab
  // Tab), and whether Shift is held in all.
  constexpr TKey BaseKey() const {
    switch (Key) {
      case TKey::ShiftLeft:
        return TKey::Left;
      case TKey::ShiftRight:
        return TKey::Right;
      case TKey::ShiftHome:
        return TKey::Home;
      case TKey::ShiftEnd:
        return TKey::End;
      case TKey::ShiftTab:
        return TKey::Tab;
      default:
        return Key;
    }
  }
  constexpr bool ShiftHeld() const { return Shift || BaseKey() != Key; }
  // A keypad key that types its digit: NumLock on and no Shift.
  constexpr bool TypesDigit() const { return Keypad && NumLock && !ShiftHeld(); }
  // The digit (or '.') a keypad key types with NumLock on; 0 for none.
  constexpr char KeypadDigit() const {
    switch (BaseKey()) {
      case TKey::Left:
        return '4';
      case TKey::Right:
        return '6';
      case TKey::Up:
        return '8';
      case TKey::Down:
        return '2';
      case TKey::Home:
        return '7';
      case TKey::End:
        return '1';
      case TKey::PageUp:
        return '9';
      case TKey::PageDown:
        return '3';
      case TKey::Delete:
        return '.';
      default:
        return 0;
    }
  }
};
