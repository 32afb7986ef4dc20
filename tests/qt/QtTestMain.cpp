// Runs a test program on the Qt backend: real widgets on Qt's offscreen
// platform, so no display is needed.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "toolkit/qt/QtSession.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  qt::TQtSession session;
  return RUN_ALL_TESTS();
}
