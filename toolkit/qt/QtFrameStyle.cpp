#include "toolkit/qt/QtFrameStyle.h"

#include <QGuiApplication>
#include <QWidget>

#include "toolkit/qt/QtColorScheme.h"

// After Qt's headers, whose names Xlib's macros would take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace qt {

void TellFrameStyle(QWidget& window) {
  // The offscreen platform answers for X11 too, with no display.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  // Never winId(), which would make a native window, as while the window
  // is being destroyed.
  const auto id = static_cast<Window>(window.internalWinId());
  if (display == nullptr || id == 0) return;
  const Atom variant = XInternAtom(display, "_GTK_THEME_VARIANT", False);
  if (TQtColorScheme::IsDark(QGuiApplication::palette())) {
    static const char kDark[] = "dark";
    XChangeProperty(display, id, variant, XInternAtom(display, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(kDark),
                    sizeof kDark - 1);
  } else {
    XDeleteProperty(display, id, variant);
  }
  XFlush(display);
}

}  // namespace qt
