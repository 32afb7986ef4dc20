#pragma once

#include <functional>
#include <optional>
#include <string>

namespace qt {

// Reads one environment variable: empty when it is not set.
using TEnvironment = std::function<std::string(const char* name)>;

// The Qt platforms to try, in order, where the program's choice differs
// from Qt's own; nothing where Qt's own is kept. On GNOME, mutter draws no
// frame for a Wayland client, so Qt would draw one of its own (with a
// maximise button that works even on a fixed window) and the designed place
// would be lost: there an X display, where one is offered (Xwayland), comes
// first, with Wayland behind it should the X server not answer. A platform
// the user names in QT_QPA_PLATFORM is always obeyed, and every other
// desktop keeps Qt's choice (native Wayland on KDE Plasma and sway).
std::optional<std::string> ChosenPlatforms(const TEnvironment& environment);

// Puts the choice into effect for the Qt application object about to be built.
void ChoosePlatform();

}  // namespace qt
