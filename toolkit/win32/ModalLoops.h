#pragma once

#include "toolkit/win32/Win32Api.h"

namespace win32 {

// Ends the loops that the system runs by itself on this thread while the
// user holds something: a menu being tracked, the mouse captured by a scroll
// bar's held thumb or arrow, a move or size of a window. Each of them ends
// once the message it is dispatching now returns; left running, they keep
// the mouse and take the messages meant for the program's own loop. Only
// those of `within` and its children, or all of them when it is null.
void EndModalLoops(HWND within);

}  // namespace win32
