// The soak on real Qt widgets, on Qt's offscreen platform.
#include <QByteArray>
#include <QtGlobal>

#include "soak/SoakCommand.h"
#include "toolkit/qt/QtSession.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qt::TQtSession session;
  return SoakCommand(argc, argv);
}
