#pragma once

#include <QPoint>

#include <memory>

class QWidget;

namespace qt {

// The place of a top-level window on an X11 display, set before the window
// is first shown: the outer top-left corner of its frame at a place in the
// screen's own pixels, as the Windows program keeps it at any scale (Qt's
// own scaling would scale the place with the window), and moved in just far
// enough where the frame would stand partly outside the work area of the
// monitor it opens on. The frame's size is asked of the window manager
// before the window is mapped.
class TX11Placement {
 public:
  // Makes the window's native side and asks the window manager now what
  // Place needs, so that the answers come while the rest of the window is
  // made. Nothing where the platform is not X11 (Wayland, offscreen), where
  // Qt's own placing stays.
  static std::unique_ptr<TX11Placement> Begin(QWidget& window);
  virtual ~TX11Placement() = default;

  // Moves the window, not yet shown, to `place` or as far in as it must.
  virtual void Place(QPoint place) = 0;
};

}  // namespace qt
