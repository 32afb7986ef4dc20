#pragma once

#include <optional>
#include <string>

namespace qt {

// Watches the connection to the display while the program runs. When the X
// server or the Wayland compositor goes away, Qt and Xlib each print their
// own lines (Qt's Wayland plugin then aborts); instead the process writes
// one line, "<program>: lost the display: <reason>", and exits with status
// 1. Every other message goes on to the handler that was there before.
class TQtDisplayWatch {
 public:
  explicit TQtDisplayWatch(std::string program);
  ~TQtDisplayWatch();
  TQtDisplayWatch(const TQtDisplayWatch&) = delete;
  TQtDisplayWatch& operator=(const TQtDisplayWatch&) = delete;

  // The reason told for one of Qt's messages when it says the display is
  // gone; nothing for any other. `x11Display` and `waylandDisplay` name the
  // displays, as DISPLAY and WAYLAND_DISPLAY do.
  static std::optional<std::string> LossReason(const std::string& message,
                                               const std::string& x11Display,
                                               const std::string& waylandDisplay);
};

}  // namespace qt
