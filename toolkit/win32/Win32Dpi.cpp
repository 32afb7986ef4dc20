/*
 * Measures window DPI and frame sizes with user32 functions found by name, or without them by the
 * caller's fallback and plain AdjustWindowRectEx. The first call of WindowDpi or FrameSizeAt fills
 * one shared table that later calls only read, so the DPI awareness must be settled before it.
 */
#include "toolkit/win32/Win32Dpi.h"

#include <type_traits>

namespace win32 {
namespace {

// Looked up at run time: user32 has them from Windows 10 on, and the program
// imports nothing its oldest system lacks.
struct TDpiFunctions {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  using GetThreadContextFn = DPI_AWARENESS_CONTEXT(WINAPI*)();
  using ContextsEqualFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT, DPI_AWARENESS_CONTEXT);

  TDpiFunctions() {
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) return;
    auto find = [user32](auto& function, const char* name) {
      function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
          reinterpret_cast<void*>(GetProcAddress(user32, name)));
    };
    find(GetDpiForWindow, "GetDpiForWindow");
    find(AdjustWindowRectExForDpi, "AdjustWindowRectExForDpi");
    GetThreadContextFn threadContext = nullptr;
    ContextsEqualFn equal = nullptr;
    find(threadContext, "GetThreadDpiAwarenessContext");
    find(equal, "AreDpiAwarenessContextsEqual");
    // The context is that of the thread that gets here first; the answer then serves all threads.
    PerMonitorV2 = threadContext != nullptr && equal != nullptr &&
                   equal(threadContext(), DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;
  }

  GetDpiForWindowFn GetDpiForWindow = nullptr;
  AdjustForDpiFn AdjustWindowRectExForDpi = nullptr;
  bool PerMonitorV2 = false;
};

const TDpiFunctions& Functions() {
  static const TDpiFunctions functions;
  return functions;
}

}  // namespace

int WindowDpi(HWND hwnd, int fallback) {
  const TDpiFunctions& dpi = Functions();
  // Zero stands for a missing function as well as for an invalid window, so one test covers both.
  const UINT found = dpi.GetDpiForWindow != nullptr ? dpi.GetDpiForWindow(hwnd) : 0;
  return found > 0 ? static_cast<int>(found) : fallback;
}

SIZE FrameSizeAt(int width, int height, DWORD style, DWORD exStyle, int dpi) {
  const TDpiFunctions& functions = Functions();
  RECT frame{0, 0, width, height};
  // A negative dpi would become a huge UINT in the cast below.
  if (functions.PerMonitorV2 && functions.AdjustWindowRectExForDpi != nullptr && dpi > 0) {
    functions.AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(dpi));
  } else {
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  // Left and top go negative by the borders: edges -8, -31, 208 and 108 around 200 x 100 give 216
  // x 139.
  return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace win32
