#include "toolkit/qt/QtDisplayWatch.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string_view>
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
  // Each of Qt's messages is matched whole, by plain comparisons: this runs
  // for every message the program gets, from any thread.
  const std::string_view text = message;
  const auto oneLine = [](std::string_view part) {
    return part.find_first_of("\r\n") == std::string_view::npos;
  };
  // `whole` is `head`, a decimal number and `tail`.
  const auto numberBetween = [](std::string_view whole, std::string_view head,
                                std::string_view tail) {
    if (whole.size() <= head.size() + tail.size() || !whole.starts_with(head) ||
        !whole.ends_with(tail))
      return false;
    const std::string_view number =
        whole.substr(head.size(), whole.size() - head.size() - tail.size());
    return std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const std::string x11 = "the connection to X display " + x11Display + " broke";
  const std::string wayland = "the connection to Wayland display " + waylandDisplay + " broke";
  if (numberBetween(text, "The X11 connection broke (error ", "). Did the X11 server die?"))
    return x11;
  // "The X11 connection broke: <cause> (code <number>)", the cause up to the last code.
  constexpr std::string_view x11Error = "The X11 connection broke: ";
  if (const std::size_t code = text.rfind(" (code ");
      text.starts_with(x11Error) && code != std::string_view::npos && code >= x11Error.size() &&
      numberBetween(text.substr(code), " (code ", ")")) {
    const std::string_view cause = text.substr(x11Error.size(), code - x11Error.size());
    if (oneLine(cause)) return x11 + " (" + std::string(cause) + ")";
  }
  if (text == "The Wayland connection broke. Did the Wayland compositor die?") return wayland;
  constexpr std::string_view waylandError = "The Wayland connection experienced a fatal error: ";
  if (text.starts_with(waylandError) && oneLine(text.substr(waylandError.size())))
    return wayland + " (" + std::string(text.substr(waylandError.size())) + ")";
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
