#pragma once

#include "toolkit/win32/Win32Api.h"

#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "toolkit/Keys.h"

// The records SendInput takes, as a keyboard and a mouse make them. Shared
// by the Robot and the tests' driver program, which act as a user does.
namespace win32 {

// A key of the main block, or with `keypad` the keypad's key that gives
// `vk`. The grey moving keys and the keypad's share their scan codes; the
// extended-key flag tells them apart (for the keypad it marks Enter and /).
inline INPUT KeyInput(WORD vk, bool up, bool keypad = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  const bool extended = keypad ? vk == VK_RETURN || vk == VK_DIVIDE
                               : vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN ||
                                     vk == VK_HOME || vk == VK_END || vk == VK_PRIOR ||
                                     vk == VK_NEXT || vk == VK_DELETE || vk == VK_INSERT ||
                                     vk == VK_NUMLOCK;
  input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0u) | (up ? KEYEVENTF_KEYUP : 0u);
  return input;
}

inline INPUT MouseInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

// A key pressed and released with modifiers held around it.
inline std::vector<INPUT> ChordInputs(const std::vector<WORD>& modifiers, WORD vk,
                                      bool keypad = false) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers)
    inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(vk, false, keypad));
  inputs.push_back(KeyInput(vk, true, keypad));
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
    inputs.push_back(KeyInput(*it, true));
  return inputs;
}
inline std::vector<INPUT> ChordInputs(std::initializer_list<WORD> modifiers, WORD vk) {
  return ChordInputs(std::vector<WORD>(modifiers), vk);
}

// The virtual key of the keypad key in the place of `vk` when NumLock is on:
// its digit, or its decimal point for Delete; 0 where it has none.
inline WORD NumLockKey(WORD vk) {
  switch (vk) {
    case VK_INSERT:
      return VK_NUMPAD0;
    case VK_END:
      return VK_NUMPAD1;
    case VK_DOWN:
      return VK_NUMPAD2;
    case VK_NEXT:
      return VK_NUMPAD3;
    case VK_LEFT:
      return VK_NUMPAD4;
    case VK_CLEAR:
      return VK_NUMPAD5;
    case VK_RIGHT:
      return VK_NUMPAD6;
    case VK_HOME:
      return VK_NUMPAD7;
    case VK_UP:
      return VK_NUMPAD8;
    case VK_PRIOR:
      return VK_NUMPAD9;
    case VK_DELETE:
      return VK_DECIMAL;
    default:
      return 0;
  }
}

// A key and the modifiers its name implies (ShiftLeft is Shift with Left,
// Undo is Ctrl with Z).
struct TNamedKey {
  WORD Vk;
  WORD Modifier;  // 0 for none
};

inline TNamedKey NamedKey(TKey key) {
  switch (key) {
    case TKey::Left:
      return {VK_LEFT, 0};
    case TKey::Right:
      return {VK_RIGHT, 0};
    case TKey::Up:
      return {VK_UP, 0};
    case TKey::Down:
      return {VK_DOWN, 0};
    case TKey::Home:
      return {VK_HOME, 0};
    case TKey::End:
      return {VK_END, 0};
    case TKey::PageUp:
      return {VK_PRIOR, 0};
    case TKey::PageDown:
      return {VK_NEXT, 0};
    case TKey::ShiftLeft:
      return {VK_LEFT, VK_SHIFT};
    case TKey::ShiftRight:
      return {VK_RIGHT, VK_SHIFT};
    case TKey::ShiftHome:
      return {VK_HOME, VK_SHIFT};
    case TKey::ShiftEnd:
      return {VK_END, VK_SHIFT};
    case TKey::Backspace:
      return {VK_BACK, 0};
    case TKey::Delete:
      return {VK_DELETE, 0};
    case TKey::Tab:
      return {VK_TAB, 0};
    case TKey::ShiftTab:
      return {VK_TAB, VK_SHIFT};
    case TKey::Enter:
      return {VK_RETURN, 0};
    case TKey::Escape:
      return {VK_ESCAPE, 0};
    case TKey::Undo:
      return {'Z', VK_CONTROL};
    case TKey::Cut:
      return {'X', VK_CONTROL};
    case TKey::Copy:
      return {'C', VK_CONTROL};
    case TKey::Paste:
      return {'V', VK_CONTROL};
    case TKey::SelectAll:
      return {'A', VK_CONTROL};
  }
  return {0, 0};
}

// What a keyboard sends for `chord`, modifiers first. A keypad key is sent
// with NumLock set as the chord asks (`numLockOn` is how it stands), and the
// lock put back afterwards. Shift with a keypad key under NumLock gives its
// moving key, as Windows makes it.
inline std::vector<INPUT> ChordInputs(const TKeyChord& chord, bool numLockOn) {
  const TNamedKey named = NamedKey(chord.Key);
  std::vector<WORD> modifiers;
  if (chord.Ctrl || named.Modifier == VK_CONTROL) modifiers.push_back(VK_CONTROL);
  if (chord.ShiftHeld()) modifiers.push_back(VK_SHIFT);
  if (chord.Alt) modifiers.push_back(VK_MENU);
  if (!chord.Keypad) return ChordInputs(modifiers, named.Vk);
  const WORD numLockVk = NumLockKey(named.Vk);
  if (numLockVk == 0 && named.Vk != VK_RETURN) {
    throw std::logic_error("the keypad has no such key");
  }
  std::vector<INPUT> inputs;
  const bool toggle = named.Vk != VK_RETURN && numLockOn != chord.NumLock;
  auto toggleNumLock = [&inputs] {
    inputs.push_back(KeyInput(VK_NUMLOCK, false));
    inputs.push_back(KeyInput(VK_NUMLOCK, true));
  };
  if (toggle) toggleNumLock();
  const std::vector<INPUT> keys =
      ChordInputs(modifiers, chord.TypesDigit() ? numLockVk : named.Vk, true);
  inputs.insert(inputs.end(), keys.begin(), keys.end());
  if (toggle) toggleNumLock();
  return inputs;
}

}  // namespace win32
