#include "toolkit/qt/QtSession.h"

#include <QApplication>
#include <QTimer>
#include <filesystem>

#include "toolkit/Application.h"
#include "toolkit/qt/QtActivation.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtColorScheme.h"
#include "toolkit/qt/QtDisplayWatch.h"
#include "toolkit/qt/QtLanguage.h"
#include "toolkit/qt/QtLook.h"
#include "toolkit/qt/QtPlatformChoice.h"
#include "toolkit/qt/QtStartWatch.h"
#include "toolkit/qt/QtText.h"

namespace qt {
TQtSession::TQtSession(const std::string& desktopEntry) {
  const std::string executable = QtBackend().ExecutableName();
  // Before the application object: Qt names its X resources (WM_CLASS) and
  // its accessibility entry after it as it starts.
  QCoreApplication::setApplicationName(ToQString(DefaultTitle(executable)));
  if (!desktopEntry.empty()) QGuiApplication::setDesktopFileName(ToQString(desktopEntry));
  // Qt keeps argc and argv for the life of its application object; the
  // program's own name is all it sees of the command line.
  programName_ = std::filesystem::path(executable).filename().string();
  arguments_ = {programName_.data(), nullptr};
  argumentCount_ = 1;
  // A platform that cannot start, or cannot show the first window, ends the
  // process with one line and status 1; the watch ends as the loop first runs.
  startWatch_ = std::make_unique<TQtStartWatch>(programName_);
  ChoosePlatform();
  PassOnStartupId();
  application_ = std::make_unique<QApplication>(argumentCount_, arguments_.data());
  startWatch_->PlatformStood();
  // From then on, a display that goes away is told in one line too.
  QTimer::singleShot(0, application_.get(), [this] {
    startWatch_.reset();
    displayWatch_ = std::make_unique<TQtDisplayWatch>(programName_);
  });
  UseProgramLook();
  UseUserLanguage();
  // The desktop's light or dark preference; an offscreen run has no desktop.
  if (QGuiApplication::platformName() != QLatin1String("offscreen"))
    colorScheme_ = std::make_unique<TQtColorScheme>();
  QApplication::setQuitOnLastWindowClosed(false);  // the form ends the loop
  QApplication::setWindowIcon(QtBackend().LoadIcon("MAINICON"));
}

TQtSession::~TQtSession() {
  QtBackend().ForgetIcons();
}

std::optional<std::string> TQtSession::DisplayProblem() {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return std::nullopt;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    return "no display to show the window on (DISPLAY is not set)";
  }
  return std::nullopt;
}

}  // namespace qt
