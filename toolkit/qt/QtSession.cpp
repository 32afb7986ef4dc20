#include "toolkit/qt/QtSession.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include "toolkit/Application.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtText.h"

namespace qt {
namespace {

// Qt keeps argc and argv for the life of its application object.
int argumentCount = 1;
char programName[] = "huebrook";
char* arguments[] = {programName, nullptr};

}  // namespace

TQtSession::TQtSession() {
  application_ = std::make_unique<QApplication>(argumentCount, arguments);
  // A focused scroll bar must show that it has the focus; Fusion draws no cue.
  QApplication::setStyle(QStyleFactory::create("Windows"));
  QApplication::setQuitOnLastWindowClosed(false);  // the form ends the loop
  QCoreApplication::setApplicationName(ToQString(DefaultTitle(QtBackend().ExecutableName())));
  QApplication::setWindowIcon(QtBackend().LoadIcon("MAINICON"));
  PinFontSubstitutes();
}

TQtSession::~TQtSession() = default;

std::optional<std::string> TQtSession::DisplayProblem() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return std::nullopt;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return "no display to show the window on (DISPLAY is not set)";
  }
  return std::nullopt;
}

}  // namespace qt
