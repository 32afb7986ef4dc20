#pragma once

#include "toolkit/win32/Win32Api.h"

namespace win32 {

// The messages of a window moved to a monitor of another resolution
// (Windows 8.1 and 10), named here since the headers name them only for
// those versions.
inline constexpr UINT kDpiChanged = 0x02E0;        // WM_DPICHANGED
inline constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

// The dots per inch of the monitor `hwnd` is on, where the system tells them
// apart (Windows 10); else `fallback`, the screen's.
int WindowDpi(HWND hwnd, int fallback);

// The outer size of a frame of `style` and `exStyle` around a client area of
// `width` x `height` on a monitor of `dpi`. The frame follows the monitor
// where the system scales frames itself for each monitor (per-monitor v2
// awareness); elsewhere it is the system's one frame.
SIZE FrameSizeAt(int width, int height, DWORD style, DWORD exStyle, int dpi);

}  // namespace win32
