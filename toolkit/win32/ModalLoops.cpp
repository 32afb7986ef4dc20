#include "toolkit/win32/ModalLoops.h"

namespace win32 {

void EndModalLoops(HWND within) {
  const auto ours = [within](HWND hwnd) {
    return hwnd != nullptr && (within == nullptr || hwnd == within || IsChild(within, hwnd));
  };
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (GetGUIThreadInfo(GetCurrentThreadId(), &info)) {
    if (ours(info.hwndMenuOwner)) EndMenu();
    // What the platform's own controls and loops do when the system cancels
    // a mode: scroll bars stop tracking, menus close, the capture goes.
    if (ours(info.hwndMoveSize)) SendMessageW(info.hwndMoveSize, WM_CANCELMODE, 0, 0);
    if (ours(info.hwndCapture)) SendMessageW(info.hwndCapture, WM_CANCELMODE, 0, 0);
  }
  // A window that answers the cancel itself may keep the mouse regardless.
  if (ours(GetCapture())) ReleaseCapture();
}

}  // namespace win32
