#pragma once

#include <string>
#include <vector>

namespace qt {

// Watches Qt's start, from before the application object is built until it
// stands. When no platform can start (no display, a display that refuses
// us, an unknown platform plugin), Qt prints warnings, libraries print lines
// of their own straight to standard error, and Qt ends with a fatal message
// and abort(). Instead the process writes one line,
// "<program>: cannot start: <reason>", and exits with status 1: no core
// file, nothing for a caller to take for a crash. When the start succeeds,
// every message held back is written out in the order it came.
class TQtStartWatch {
 public:
  explicit TQtStartWatch(std::string program);
  ~TQtStartWatch();
  TQtStartWatch(const TQtStartWatch&) = delete;
  TQtStartWatch& operator=(const TQtStartWatch&) = delete;

  // One message of the start: Qt's (with its category), or what a library
  // wrote to standard error.
  struct TNote {
    bool fromQt = false;
    std::string category;
    std::string text;
  };
  // The one-line reason for a start that ended in Qt's fatal message.
  static std::string FailureReason(const std::vector<TNote>& notes, const std::string& fatal);
};

}  // namespace qt
