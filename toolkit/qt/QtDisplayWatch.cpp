#include "toolkit/qt/QtDisplayWatch.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <utility>

// After Qt's headers, whose names Xlib's macros would take.
#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace qt {
namespace {

// The one watch of the process. It outlives the watch object, since a
// message can come from another thread while the watch ends.
struct TWatchState {
  std::string program;
  std::string x11Display;      // as DISPLAY names it
  std::string waylandDisplay;  // as WAYLAND_DISPLAY names it, or the default
  QtMessageHandler previous = nullptr;
  XIOErrorHandler previousIoHandler = nullptr;
  std::atomic<xcb_connection_t*> connection{nullptr};  // on X11
  std::atomic_flag told = ATOMIC_FLAG_INIT;
};

TWatchState& State() {
  static TWatchState state;
  return state;
}

std::string Environment(const char* name, const char* fallback) {
  const QByteArray value = qgetenv(name);
  return value.isEmpty() ? std::string(fallback) : value.toStdString();
}

// Tells the loss once and ends the process; a second thread that finds the
// loss meanwhile waits for the end.
[[noreturn]] void Lost(const std::string& reason) {
  TWatchState& state = State();
  if (!state.told.test_and_set()) {
    const std::string line = state.program + ": lost the display: " + reason + "\n";
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
      const ssize_t written = write(STDERR_FILENO, at, left);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      at += written;
      left -= static_cast<size_t>(written);
    }
    _exit(1);
  }
  for (;;)
    pause();
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  TWatchState& state = State();
  const auto reason =
      TQtDisplayWatch::LossReason(message.toStdString(), state.x11Display, state.waylandDisplay);
  if (reason) Lost(*reason);
  // What Qt's X11 plugin says once the connection has broken (a failed
  // shared-memory segment of a paint, say) is the loss, told before Qt
  // itself finds it.
  xcb_connection_t* connection = state.connection.load();
  if (connection != nullptr && xcb_connection_has_error(connection) != 0)
    Lost("the connection to X display " + state.x11Display + " broke");
  if (const QtMessageHandler previous = state.previous) previous(type, context, message);
}

// Xlib, which Qt's X11 plugin uses beside xcb, finds the broken connection
// on its own and would print its own lines and exit.
int HandleIoError(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  Lost("the connection to X display " +
       (name != nullptr && *name ? std::string(name) : State().x11Display) + " broke");
}

}  // namespace

std::optional<std::string> TQtDisplayWatch::LossReason(const std::string& message,
                                                       const std::string& x11Display,
                                                       const std::string& waylandDisplay) {
  // Qt's own regular expressions, which the program links already; each
  // matches a whole message.
  static const QRegularExpression x11Died(QRegularExpression::anchoredPattern(
      QStringLiteral(R"(The X11 connection broke \(error \d+\)\. Did the X11 server die\?)")));
  static const QRegularExpression x11Error(QRegularExpression::anchoredPattern(
      QStringLiteral(R"(The X11 connection broke: (.*) \(code \d+\))")));
  static const QRegularExpression waylandDied(QRegularExpression::anchoredPattern(
      QStringLiteral(R"(The Wayland connection broke\. Did the Wayland compositor die\?)")));
  static const QRegularExpression waylandError(QRegularExpression::anchoredPattern(
      QStringLiteral(R"(The Wayland connection experienced a fatal error: (.*))")));
  const QString text = QString::fromStdString(message);
  const std::string x11 = "the connection to X display " + x11Display + " broke";
  const std::string wayland = "the connection to Wayland display " + waylandDisplay + " broke";
  const auto cause = [](const QRegularExpressionMatch& match) {
    return " (" + match.captured(1).toStdString() + ")";
  };
  if (x11Died.match(text).hasMatch()) return x11;
  if (const auto match = x11Error.match(text); match.hasMatch()) return x11 + cause(match);
  if (waylandDied.match(text).hasMatch()) return wayland;
  if (const auto match = waylandError.match(text); match.hasMatch()) return wayland + cause(match);
  return std::nullopt;
}

TQtDisplayWatch::TQtDisplayWatch(std::string program) {
  TWatchState& state = State();
  state.program = std::move(program);
  state.x11Display = Environment("DISPLAY", "");
  state.waylandDisplay = Environment("WAYLAND_DISPLAY", "wayland-0");
  if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
      x11 != nullptr && QGuiApplication::platformName() == QLatin1String("xcb"))
    state.connection = x11->connection();
  state.previous = qInstallMessageHandler(Handle);
  state.previousIoHandler = XSetIOErrorHandler(HandleIoError);
}

TQtDisplayWatch::~TQtDisplayWatch() {
  TWatchState& state = State();
  XSetIOErrorHandler(state.previousIoHandler);
  qInstallMessageHandler(state.previous);
  state.connection = nullptr;
}

}  // namespace qt
