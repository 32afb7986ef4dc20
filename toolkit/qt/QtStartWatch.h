#pragma once

#include <string>
#include <vector>

namespace qt {

// Watches Qt's start, from before the application object is built until
// the watch ends (when the event loop first runs). When no platform can
// start (no display, a display that refuses us, an unknown platform plugin)
// or the platform has no screen for the first window, Qt prints warnings,
// libraries print lines of their own straight to standard error, and Qt ends
// with a fatal message and abort(). Instead the process writes one line,
// "<program>: cannot start: <reason>", and exits with status 1: no core
// file, nothing for a caller to take for a crash. Messages of a start that
// goes on are held back and then written out in the order they came.
class TQtStartWatch {
 public:
  // Standard error is held from here until PlatformStood(), Qt's messages
  // until the watch ends.
  explicit TQtStartWatch(std::string program);
  ~TQtStartWatch();
  // The application object stands: what libraries wrote meanwhile, and Qt's
  // messages so far, are written out.
  void PlatformStood();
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
