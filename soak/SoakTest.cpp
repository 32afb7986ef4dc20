// The soak in the test run: a bounded number of random actions on the
// linked backend, and the soak's own way of reporting a broken promise.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

#include "soak/Soak.h"
#include "soak/SoakSeed.h"
#include "ui/Unit1.h"

namespace {

TEST(Soak, EveryPromiseHoldsOverRandomUse) {
  const std::uint64_t seed = soak::SeedFromEnvironment();
  std::ostringstream log;
  const soak::TSoakResult result = soak::Soak(seed, HUEBROOK_SOAK_ACTIONS, log);
  std::cout << "soak: on the " HUEBROOK_SOAK_BACKEND " backend\n" << log.str();
  EXPECT_FALSE(result.Failure.has_value());
  EXPECT_EQ(result.Actions, std::size_t{HUEBROOK_SOAK_ACTIONS});
}

// Shortest sequences that once broke a promise, as the soak printed them.
TEST(Soak, SequencesThatOnceBrokeAPromiseKeepThemAll) {
  using soak::TAction;
  using soak::TKind;
  auto select = [](int field, int place, int span) {
    TAction action;
    action.Kind = TKind::SelectField;
    action.Target = field;
    action.Place = place;
    action.Span = span;
    return action;
  };
  auto type = [](const char* text) {
    TAction action;
    action.Kind = TKind::Type;
    action.Text = text;
    return action;
  };
  const struct {
    const char* Found;
    std::vector<TAction> Actions;
  } cases[] = {
      // Win32: a character beyond the first plane typed over a selection went
      // in as two edits, half a character first, and refreshed six times.
      {"win32, seed 20261218",
       {select(2, 0, 0), type("8"), select(2, 0, 2), type("\360\237\230\200")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Found);
    const soak::TPlay play = soak::Play(c.Actions);
    EXPECT_FALSE(play.Failure.has_value()) << play.Failure->Broken;
  }
}

TEST(Soak, ABrokenPromiseIsReportedWithTheSeedAndAShortSequenceThatBreaksIt) {
  // A promise the window does not make, which random use soon breaks.
  const soak::TPromise greenStaysLow = [](const TForm1& form) -> std::optional<std::string> {
    if (form.Green >= 200) return "green is " + std::to_string(form.Green);
    return std::nullopt;
  };
  std::ostringstream log;
  const soak::TSoakResult result = soak::Soak(7, 20000, log, 500, greenStaysLow);

  ASSERT_TRUE(result.Failure.has_value()) << log.str();
  EXPECT_NE(log.str().find("seed 7, window "), std::string::npos) << log.str();
  EXPECT_EQ(result.Failure->Broken.rfind("green is ", 0), 0u);
  // From the start it takes a drag of the green bar, or a click into the
  // green field and what is typed or pasted there: at most a few calls.
  EXPECT_LE(result.Failure->Calls.size(), 3u) << log.str();
  const std::string& last = result.Failure->Calls.back();
  EXPECT_TRUE(last.rfind("robot_->MoveThumb(", 0) == 0 || last.rfind("robot_->Type(", 0) == 0 ||
              last.rfind("robot_->Paste(", 0) == 0 || last.rfind("robot_->Press(", 0) == 0)
      << log.str();
}

}  // namespace
