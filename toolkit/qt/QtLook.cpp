#include "toolkit/qt/QtLook.h"

#include <QApplication>

#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtStyle.h"

namespace qt {

void UseProgramLook() {
  // Fusion with a focus cue on scroll bars; the application object owns it.
  QApplication::setStyle(new TQtStyle);
  PinFontSubstitutes();
}

}  // namespace qt
