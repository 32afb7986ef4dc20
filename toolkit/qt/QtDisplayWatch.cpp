#include "toolkit/qt/QtDisplayWatch.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cerrno>
#include <regex>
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
  const auto reason = TQtDisplayWatch::LossReason(message.toStdString(), Environment("DISPLAY", ""),
                                                  Environment("WAYLAND_DISPLAY", "wayland-0"));
  if (reason) Lost(*reason);
  // What Qt's X11 plugin says once the connection has broken (a failed
  // shared-memory segment of a paint, say) is the loss, told before Qt
  // itself finds it.
  xcb_connection_t* connection = State().connection.load();
  if (connection != nullptr && xcb_connection_has_error(connection) != 0)
    Lost("the connection to X display " + Environment("DISPLAY", "") + " broke");
  if (const QtMessageHandler previous = State().previous) previous(type, context, message);
}

// Xlib, which Qt's X11 plugin uses beside xcb, finds the broken connection
// on its own and would print its own lines and exit.
int HandleIoError(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  Lost("the connection to X display " +
       (name != nullptr && *name ? std::string(name) : Environment("DISPLAY", "")) + " broke");
}

}  // namespace

std::optional<std::string> TQtDisplayWatch::LossReason(const std::string& message,
                                                       const std::string& x11Display,
                                                       const std::string& waylandDisplay) {
  static const std::regex x11Died(
      R"(The X11 connection broke \(error \d+\)\. Did the X11 server die\?)");
  static const std::regex x11Error(R"(The X11 connection broke: (.*) \(code \d+\))");
  static const std::regex waylandDied(
      R"(The Wayland connection broke\. Did the Wayland compositor die\?)");
  static const std::regex waylandError(R"(The Wayland connection experienced a fatal error: (.*))");
  std::smatch match;
  const std::string x11 = "the connection to X display " + x11Display + " broke";
  const std::string wayland = "the connection to Wayland display " + waylandDisplay + " broke";
  if (std::regex_match(message, x11Died)) return x11;
  if (std::regex_match(message, match, x11Error)) return x11 + " (" + match[1].str() + ")";
  if (std::regex_match(message, waylandDied)) return wayland;
  if (std::regex_match(message, match, waylandError)) return wayland + " (" + match[1].str() + ")";
  return std::nullopt;
}

TQtDisplayWatch::TQtDisplayWatch(std::string program) {
  TWatchState& state = State();
  state.program = std::move(program);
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
