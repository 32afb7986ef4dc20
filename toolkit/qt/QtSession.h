#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

class QApplication;

namespace qt {

class TQtColorScheme;
class TQtDisplayWatch;
class TQtStartWatch;

// Qt's application object for the life of a process entry or a test run,
// set up for the toolkit: Qt sees a fixed one-element command line, so no
// user argument reaches Qt's option parser; the Japanese form fonts are
// pinned; the title and icon are the program's. `desktopEntry`, when given,
// names the program's desktop entry (without ".desktop"): Wayland desktops
// take it as the window's app_id and find the icon and the name by it.
class TQtSession {
 public:
  explicit TQtSession(const std::string& desktopEntry = {});
  ~TQtSession();
  TQtSession(const TQtSession&) = delete;
  TQtSession& operator=(const TQtSession&) = delete;

  // Why no window can be shown, when that is plain before Qt starts.
  static std::optional<std::string> DisplayProblem();

 private:
  std::string programName_;
  std::array<char*, 2> arguments_{};
  int argumentCount_ = 1;
  std::unique_ptr<QApplication> application_;
  std::unique_ptr<TQtStartWatch> startWatch_;      // ends before the application object
  std::unique_ptr<TQtColorScheme> colorScheme_;    // likewise
  std::unique_ptr<TQtDisplayWatch> displayWatch_;  // from the start watch's end
};

}  // namespace qt
