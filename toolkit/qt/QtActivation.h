#pragma once

#include <optional>
#include <string>

#include "toolkit/qt/QtPlatformChoice.h"

namespace qt {

// The token with which the window, once shown, tells a Wayland desktop that
// the start it was asked for is done (xdg-activation), where the program's
// environment lacks one Qt would take. A desktop that launches the program
// names its start in DESKTOP_STARTUP_ID (as GLib before 2.76 does, on GNOME
// too) or in XDG_ACTIVATION_TOKEN; Qt's Wayland plugin takes only the
// latter, and its X11 plugin the former. Without the token the desktop's
// busy cursor or spinner turns on until it gives up.
std::optional<std::string> MissingActivationToken(const TEnvironment& environment);

// Puts the token in place for the Qt application object about to be built.
void PassOnStartupId();

}  // namespace qt
