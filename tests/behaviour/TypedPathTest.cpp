// Typing, pasting and deleting in a channel field: the field keeps only
// digits up to 255, the caret goes back where the user typed, and the bar,
// the channel and the readouts follow. Runs and depth count the handlers
// (each ends with one refresh, so runs are refreshes too).

#include <functional>
#include <string>
#include <vector>

#include "behaviour/MixerFixture.h"
#include "toolkit/EventDispatch.h"

namespace {

struct TTypedCase {
  const char* Name;
  int Row;
  int Start;         // the channel before; the field shows it
  int From, Length;  // the selection the user makes first (Length 0: a click)
  std::function<void(Robot&)> Act;
  TRowState After;  // text, caret, position, channel
  int Runs;
  int MaxDepth;
};

std::function<void(Robot&)> Type(std::string text) {
  return [text](Robot& robot) { robot.Type(text); };
}
std::function<void(Robot&)> Paste(std::string text) {
  return [text](Robot& robot) { robot.Paste(text); };
}
std::function<void(Robot&)> Press(TKey key) {
  return [key](Robot& robot) { robot.Press(key); };
}

const std::vector<TTypedCase>& TypedCases() {
  static const std::vector<TTypedCase> cases = {
      // The worked sequence: "300" is capped, the bar jumps to its end.
      {"300 capped to 255", 1, 30, 2, 0, Type("0"), {"255", 3, 255, 255}, 3, 3},
      {"256 capped", 1, 25, 2, 0, Type("6"), {"255", 3, 255, 255}, 3, 3},
      {"999 capped", 2, 99, 2, 0, Type("9"), {"255", 3, 255, 255}, 3, 3},
      {"255 stays", 3, 25, 2, 0, Type("5"), {"255", 3, 255, 255}, 2, 2},
      {"123 kept as typed", 1, 12, 2, 0, Type("3"), {"123", 3, 123, 123}, 2, 2},
      {"digit in the middle", 1, 15, 1, 0, Type("0"), {"105", 2, 105, 105}, 2, 2},
      // Non-digits vanish and the caret returns to where they were typed.
      {"letter in the middle", 1, 12, 1, 0, Type("x"), {"12", 1, 12, 12}, 2, 2},
      {"letter at the start", 2, 7, 0, 0, Type("q"), {"7", 0, 7, 7}, 2, 2},
      {"letter at the end", 3, 20, 2, 0, Type("-"), {"20", 2, 20, 20}, 2, 2},
      {"multi-byte character", 1, 12, 2, 0, Type("é"), {"12", 2, 12, 12}, 2, 2},
      {"four-byte character", 1, 12, 0, 0, Type("😀"), {"12", 0, 12, 12}, 2, 2},
      // Two non-digits at once still move the caret back by one only.
      {"paste ab before 9", 1, 9, 0, 0, Paste("ab"), {"9", 1, 9, 9}, 2, 2},
      {"paste digits and letters", 2, 0, 0, 1, Paste("1a2"), {"12", 2, 12, 12}, 3, 3},
      {"paste cut to the room left", 1, 1, 1, 0, Paste("56789"), {"156", 3, 156, 156}, 2, 2},
      // Cleaning empties the field while the channel held 12: the deepest chain.
      {"x over selected 12", 1, 12, 0, 2, Type("x"), {"0", 0, 0, 0}, 4, 4},
      // Leading zeros: the bar moves and its handler rewrites the field.
      {"05 at channel 0", 1, 0, 1, 0, Type("5"), {"5", 1, 5, 5}, 3, 3},
      {"08 at channel 0", 2, 0, 1, 0, Type("8"), {"8", 1, 8, 8}, 3, 3},
      {"09 at channel 0", 3, 0, 1, 0, Type("9"), {"9", 1, 9, 9}, 3, 3},
      // The value does not change, so nothing rewrites the field.
      {"010 at channel 10", 1, 10, 0, 0, Type("0"), {"010", 1, 10, 10}, 1, 1},
      // Emptying a field.
      {"emptied at channel 0", 1, 0, 1, 0, Press(TKey::Backspace), {"", 0, 0, 0}, 1, 1},
      {"emptied at channel 40", 2, 40, 0, 2, Press(TKey::Delete), {"0", 1, 0, 0}, 3, 3},
      {"cut at channel 40", 2, 40, 0, 2, Press(TKey::Cut), {"0", 1, 0, 0}, 3, 3},
      {"backspace one digit", 3, 123, 3, 0, Press(TKey::Backspace), {"12", 2, 12, 12}, 2, 2},
      // The fourth character is refused by the field before any handler.
      {"fourth digit refused", 1, 123, 3, 0, Type("4"), {"123", 3, 123, 123}, 0, 0},
      {"fourth letter refused", 1, 123, 1, 0, Type("x"), {"123", 1, 123, 123}, 0, 0},
      // Typing over a selection at the limit is one change.
      {"digit over the selection", 2, 123, 1, 1, Type("9"), {"193", 2, 193, 193}, 2, 2},
  };
  return cases;
}

}  // namespace

TEST_F(MixerTest, TypedInputKeepsFieldBarChannelAndReadoutsInStep) {
  for (const TTypedCase& c : TypedCases()) {
    SCOPED_TRACE(c.Name);
    Restart();
    DragTo(c.Row, c.Start);
    if (c.Length == 0) {
      robot_->Click(Field(c.Row), c.From);
    } else {
      robot_->Select(Field(c.Row), c.From, c.Length);
    }
    TEventTrace trace;
    c.Act(*robot_);
    EXPECT_EQ(State(), Expected(c.Row, c.After));
    EXPECT_EQ(trace.Runs(), c.Runs);
    EXPECT_EQ(trace.MaxDepth(), c.MaxDepth);
  }
}

TEST_F(MixerTest, UndoOfATypedDigitRestoresTheChannel) {
  robot_->Click(Field(1), 1);
  robot_->Type("7");  // "07", rewritten "7" by the bar: the write forgets the undo step
  robot_->Type("5");  // "75"
  ASSERT_EQ(form_->Red, 75);
  robot_->Press(TKey::Undo);
  EXPECT_EQ(State(), Expected(1, {"7", 1, 7, 7}));
}

TEST_F(MixerTest, TypingIntoTheReadoutsChangesNothing) {
  Mix(10, 11, 12);
  const TMixerState before = State();
  for (TEdit* readout : {form_->Edit4, form_->Edit5}) {
    robot_->Click(*readout, 0);
    robot_->Type("9");
    robot_->Press(TKey::Backspace);
    robot_->Press(TKey::Delete);
    robot_->Paste("1");
    robot_->Press(TKey::SelectAll);
    robot_->Press(TKey::Cut);
  }
  EXPECT_EQ(State(), before);
  // Their text can still be selected and copied.
  robot_->Select(*form_->Edit4, 2, 4);
  robot_->Press(TKey::Copy);
  EXPECT_EQ(robot_->ClipboardText(), "0B0C");
}

TEST_F(MixerTest, NestingOfTheDeepestChainAndOfTheWorkedSequence) {
  using TRun = TEventTrace::TRun;
  // "x" over a selected "12": the field's handler, its rerun inside the
  // cleaning write, the bar's handler inside the move to 0, and the field's
  // handler once more inside the bar's "0".
  DragTo(1, 12);
  robot_->Select(Field(1), 0, 2);
  {
    TEventTrace trace;
    robot_->Type("x");
    EXPECT_EQ(trace.Log(),
              (std::vector<TRun>{{&Field(1), 1}, {&Field(1), 2}, {&Bar(1), 3}, {&Field(1), 4}}));
  }
  // "30" and a "0" typed at its end: capped inside the cleaning write, where
  // the rerun moves the bar, whose handler finds "255" already there.
  DragTo(1, 30);
  robot_->Click(Field(1), 2);
  TEventTrace trace;
  robot_->Type("0");
  EXPECT_EQ(trace.Log(), (std::vector<TRun>{{&Field(1), 1}, {&Field(1), 2}, {&Bar(1), 3}}));
  EXPECT_EQ(State(), Expected(1, {"255", 3, 255, 255}));
}
