#pragma once

#include "toolkit/win32/Win32Api.h"

#include <initializer_list>
#include <iterator>
#include <vector>

// The records SendInput takes, as a keyboard and a mouse make them. Shared
// by the Robot and the tests' driver program, which act as a user does.
namespace win32 {

inline INPUT KeyInput(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  const bool extended = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN ||
                        vk == VK_HOME || vk == VK_END || vk == VK_PRIOR || vk == VK_NEXT ||
                        vk == VK_DELETE || vk == VK_INSERT;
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
inline std::vector<INPUT> ChordInputs(std::initializer_list<WORD> modifiers, WORD vk) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers)
    inputs.push_back(KeyInput(m, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
    inputs.push_back(KeyInput(*it, true));
  return inputs;
}

}  // namespace win32
