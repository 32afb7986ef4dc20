#include "toolkit/qt/QtLook.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "toolkit/qt/QtFont.h"

namespace qt {

void UseProgramLook() {
  // A focused scroll bar must show that it has the focus; Fusion draws no cue.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  PinFontSubstitutes();
}

}  // namespace qt
