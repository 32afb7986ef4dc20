#pragma once

// System colour schemes for the tests and pictures of a scheme switched
// while the window is open. SetSysColors changes the colours of this
// process under Wine, as a change in the control panel does for every
// program on Windows, and announces it to the windows as Windows does.

#include <windows.h>

#include <vector>

namespace scheme {

// The colours a scheme sets, by element.
struct TScheme {
  std::vector<int> Elements;
  std::vector<COLORREF> Colors;
};

// A high-contrast scheme with a black ground, as Windows offers.
inline TScheme HighContrastBlack() {
  return {{COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNTEXT, COLOR_3DHIGHLIGHT,
           COLOR_3DLIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_WINDOWFRAME, COLOR_HIGHLIGHT,
           COLOR_HIGHLIGHTTEXT, COLOR_GRAYTEXT, COLOR_SCROLLBAR},
          {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
           RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 255, 255), RGB(255, 255, 255),
           RGB(26, 235, 255), RGB(0, 0, 0), RGB(63, 242, 63), RGB(0, 0, 0)}};
}

// The colours of the same elements as they are now.
inline TScheme Current(const TScheme& like) {
  TScheme now{like.Elements, {}};
  for (int element : like.Elements)
    now.Colors.push_back(GetSysColor(element));
  return now;
}

inline bool Apply(const TScheme& scheme) {
  return SetSysColors(static_cast<int>(scheme.Elements.size()), scheme.Elements.data(),
                      scheme.Colors.data()) != FALSE;
}

// Runs the message loop until `done` holds or a generous deadline passes.
template <class Predicate>
bool PumpUntil(Predicate done, DWORD deadline = 15000) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return true;
}

}  // namespace scheme
