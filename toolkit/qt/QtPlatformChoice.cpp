#include "toolkit/qt/QtPlatformChoice.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cctype>
#include <sstream>

namespace qt {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// XDG_CURRENT_DESKTOP is a colon-separated list, most specific first
// ("ubuntu:GNOME", "GNOME-Classic:GNOME"); a session without it may still
// name its desktop in XDG_SESSION_DESKTOP.
bool OnGnome(const TEnvironment& environment) {
  const std::string current = environment("XDG_CURRENT_DESKTOP");
  if (current.empty()) return Lower(environment("XDG_SESSION_DESKTOP")) == "gnome";
  std::istringstream names(current);
  for (std::string name; std::getline(names, name, ':');) {
    if (Lower(name) == "gnome") return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> ChosenPlatforms(const TEnvironment& environment) {
  if (!environment("QT_QPA_PLATFORM").empty()) return std::nullopt;
  if (!OnGnome(environment)) return std::nullopt;
  // Without an X display Qt's own choice, Wayland, is the only one.
  if (environment("DISPLAY").empty()) return std::nullopt;
  // GNOME on X11: Qt takes X itself.
  if (environment("WAYLAND_DISPLAY").empty() && Lower(environment("XDG_SESSION_TYPE")) != "wayland")
    return std::nullopt;
  return "xcb;wayland";
}

void ChoosePlatform() {
  const auto platforms =
      ChosenPlatforms([](const char* name) { return qgetenv(name).toStdString(); });
  if (platforms) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platforms));
}

}  // namespace qt
