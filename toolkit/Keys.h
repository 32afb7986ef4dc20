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
