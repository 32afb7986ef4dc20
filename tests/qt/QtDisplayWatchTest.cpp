// The one-line reason told when Qt says the display went away while the
// program runs. The X11 case runs against the program from outside; these
// are the messages of every kind that Qt's platforms give.

#include "toolkit/qt/QtDisplayWatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

struct TLossCase {
  const char* Message;
  std::optional<std::string> Reason;
};

void PrintTo(const TLossCase& c, std::ostream* out) {
  *out << c.Message;
}

class DisplayLossTest : public testing::TestWithParam<TLossCase> {};

TEST_P(DisplayLossTest, TellsTheLossAndNothingElse) {
  const TLossCase& c = GetParam();
  EXPECT_EQ(qt::TQtDisplayWatch::LossReason(c.Message, ":5", "wayland-1"), c.Reason);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, DisplayLossTest,
    testing::Values(
        TLossCase{"The X11 connection broke (error 1). Did the X11 server die?",
                  "the connection to X display :5 broke"},
        TLossCase{"The X11 connection broke: I/O error (code 1)",
                  "the connection to X display :5 broke (I/O error)"},
        TLossCase{"The X11 connection broke: I/O error (code 12)",
                  "the connection to X display :5 broke (I/O error)"},
        TLossCase{"The Wayland connection broke. Did the Wayland compositor die?",
                  "the connection to Wayland display wayland-1 broke"},
        TLossCase{"The Wayland connection experienced a fatal error: Protocol error",
                  "the connection to Wayland display wayland-1 broke (Protocol error)"},
        // Warnings of a display that stands are passed on.
        TLossCase{"QXcbConnection: XCB error: 3 (BadWindow)", std::nullopt},
        TLossCase{"Wayland does not support QWindow::requestActivate()", std::nullopt},
        TLossCase{"said: The X11 connection broke (error 1). Did the X11 server die?",
                  std::nullopt},
        TLossCase{"The X11 connection broke (error ). Did the X11 server die?", std::nullopt},
        TLossCase{"QXcbClipboard::setMimeData: Cannot set X11 selection owner", std::nullopt}));

}  // namespace
