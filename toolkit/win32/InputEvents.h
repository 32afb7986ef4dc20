#pragma once

#include "toolkit/win32/Win32Api.h"

#include <initializer_list>
#include <iterator>
#include <vector>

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

}  // namespace win32
