#include "toolkit/qt/QtSession.h"

#include <QApplication>
#include <filesystem>

#include "toolkit/Application.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtStyle.h"
#include "toolkit/qt/QtText.h"

namespace qt {
TQtSession::TQtSession() {
  const std::string executable = QtBackend().ExecutableName();
  // Before the application object: Qt names its X resources (WM_CLASS) and
  // its accessibility entry after it as it starts.
  QCoreApplication::setApplicationName(ToQString(DefaultTitle(executable)));
  // Qt keeps argc and argv for the life of its application object; the
  // program's own name is all it sees of the command line.
  programName_ = std::filesystem::path(executable).filename().string();
  arguments_ = {programName_.data(), nullptr};
  argumentCount_ = 1;
  application_ = std::make_unique<QApplication>(argumentCount_, arguments_.data());
  // The application object owns the style.
  QApplication::setStyle(new TQtStyle);
  QApplication::setQuitOnLastWindowClosed(false);  // the form ends the loop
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
