// Which Qt platforms the program asks for, by the session it starts in.
// That each choice shows the window where it should is seen from outside,
// on a real compositor and X server.

#include "toolkit/qt/QtPlatformChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// What is the text gtest shows for the case. Environment is the whole environment the case sees,
// so a name left out counts as unset. Platforms is the expected choice, where std::nullopt means
// the program asks for nothing and Qt picks by itself.
struct TChoiceCase {
  const char* What;
  std::map<std::string, std::string> Environment;
  std::optional<std::string> Platforms;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TChoiceCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const TChoiceCase& c, std::ostream* out) {
  *out << c.What;
}

class PlatformChoiceTest : public testing::TestWithParam<TChoiceCase> {};

TEST_P(PlatformChoiceTest, FollowsTheSession) {
  const TChoiceCase& c = GetParam();
  // The variables come from a lookup passed in, so the session the tests themselves run in has no
  // influence on the result.
  const auto platforms = qt::ChosenPlatforms([&](const char* name) {
    const auto found = c.Environment.find(name);
    // An unset variable reads as an empty string, so the two cannot be told apart by the code
    // under test.
    return found == c.Environment.end() ? std::string() : found->second;
  });
  EXPECT_EQ(platforms, c.Platforms);
}

const std::map<std::string, std::string> kGnomeWayland = {{"XDG_CURRENT_DESKTOP", "GNOME"},
                                                          {"XDG_SESSION_TYPE", "wayland"},
                                                          {"WAYLAND_DISPLAY", "wayland-0"},
                                                          {"DISPLAY", ":0"}};

// The map is taken by value, so kGnomeWayland stays as it is and calls can be nested to change two
// variables.
std::map<std::string, std::string> With(std::map<std::string, std::string> environment,
                                        const std::string& name, const std::string& value) {
  // An empty value removes the name: With(kGnomeWayland, "DISPLAY", "") leaves three entries.
  if (value.empty()) {
    environment.erase(name);
  } else {
    environment[name] = value;
  }
  return environment;
}

// A desktop counts as GNOME when an entry of the colon-separated list is that name: "ubuntu:GNOME"
// does, "NotGNOMEish" does not. X comes first only if the session is also Wayland, DISPLAY is set
// and QT_QPA_PLATFORM is not.
INSTANTIATE_TEST_SUITE_P(
    Sessions, PlatformChoiceTest,
    testing::Values(
        TChoiceCase{"GNOME on Wayland with Xwayland: X first", kGnomeWayland, "xcb;wayland"},
        TChoiceCase{"GNOME as a distribution names it",
                    With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "ubuntu:GNOME"), "xcb;wayland"},
        TChoiceCase{"GNOME Classic",
                    With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "GNOME-Classic:GNOME"),
                    "xcb;wayland"},
        TChoiceCase{
            "GNOME named only by the session",
            With(With(kGnomeWayland, "XDG_CURRENT_DESKTOP", ""), "XDG_SESSION_DESKTOP", "gnome"),
            "xcb;wayland"},
        TChoiceCase{"GNOME on Wayland, the socket not named",
                    With(kGnomeWayland, "WAYLAND_DISPLAY", ""), "xcb;wayland"},
        TChoiceCase{"GNOME on Wayland without an X display: Qt's own (Wayland)",
                    With(kGnomeWayland, "DISPLAY", ""), std::nullopt},
        TChoiceCase{"GNOME on X11: Qt's own (X)",
                    With(With(kGnomeWayland, "WAYLAND_DISPLAY", ""), "XDG_SESSION_TYPE", "x11"),
                    std::nullopt},
        TChoiceCase{"the user's platform wins", With(kGnomeWayland, "QT_QPA_PLATFORM", "wayland"),
                    std::nullopt},
        TChoiceCase{"KDE Plasma keeps Wayland", With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "KDE"),
                    std::nullopt},
        TChoiceCase{"sway keeps Wayland", With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "sway"),
                    std::nullopt},
        TChoiceCase{"a desktop whose name merely holds GNOME's",
                    With(kGnomeWayland, "XDG_CURRENT_DESKTOP", "NotGNOMEish"), std::nullopt},
        TChoiceCase{"no desktop named", With(kGnomeWayland, "XDG_CURRENT_DESKTOP", ""),
                    std::nullopt}));

}  // namespace
