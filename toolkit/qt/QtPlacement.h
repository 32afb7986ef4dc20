#pragma once

#include <QPoint>

class QWidget;

namespace qt {

// Places a top-level window that is about to be shown on an X11 display:
// the outer top-left corner of its frame at `place` in the screen's own
// pixels, as the Windows program keeps it at any scale (Qt's own scaling
// would scale the place with the window), and moved in just far enough
// where the frame would stand partly outside the work area of the monitor
// it opens on. The frame's size is asked of the window manager before the
// window is mapped. Returns false where the platform is not X11 (Wayland,
// offscreen), where Qt's own placing is left as it is.
bool PlaceOnX11(QWidget& window, QPoint place);

}  // namespace qt
