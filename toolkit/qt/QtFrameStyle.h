#pragma once

class QWidget;

namespace qt {

// Tells the window manager whether a top-level window is drawn light or
// dark, so that a frame it draws matches (GNOME's mutter reads the
// _GTK_THEME_VARIANT property of X11 windows, as GTK programs set it).
// Follows the application's palette; does nothing off X11 or before the
// window has its native window.
void TellFrameStyle(QWidget& window);

}  // namespace qt
