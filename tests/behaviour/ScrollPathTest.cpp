// Moving a scroll bar: the channel, the row's field and the readouts follow
// at once, for every kind of scroll-bar input.

#include <functional>
#include <string>
#include <vector>

#include "behaviour/MixerFixture.h"
#include "toolkit/EventDispatch.h"

namespace {

struct TScrollCase {
  const char* Name;
  int Row;
  int Start;  // the channel before, set by dragging
  std::function<void(Robot&, TScrollBar&)> Act;
  int After;
  int Runs;  // handler runs the action caused
};

void ClickTimes(Robot& robot, TScrollBar& bar, TScrollPart part, int times) {
  for (int i = 0; i < times; ++i)
    robot.Click(bar, part);
}

std::vector<TScrollCase> ScrollCases() {
  using P = TScrollPart;
  auto click = [](P part, int times = 1) {
    return [=](Robot& robot, TScrollBar& bar) { ClickTimes(robot, bar, part, times); };
  };
  auto key = [](TKey k) {
    return [=](Robot& robot, TScrollBar& bar) {
      robot.PressThumb(bar);  // takes the focus
      robot.ReleaseThumb();
      robot.Press(k);
    };
  };
  // A move of the bar runs its handler, which rewrites the field, whose
  // handler runs nested: two runs per step. Runs 0: nothing moved.
  return {
      {"forward arrow", 1, 0, click(P::ForwardArrow), 1, 2},
      {"back arrow", 1, 1, click(P::BackArrow), 0, 2},
      {"back arrow at 0", 1, 0, click(P::BackArrow), 0, 0},
      {"forward arrow at 255", 3, 255, click(P::ForwardArrow), 255, 0},
      {"track forward", 2, 0, click(P::ForwardTrack), 16, 2},
      {"track back", 2, 100, click(P::BackTrack), 84, 2},
      {"track forward from 250 stops at 255", 2, 250, click(P::ForwardTrack), 255, 2},
      {"track back from 10 stops at 0", 2, 10, click(P::BackTrack), 0, 2},
      {"track forward twice at the end", 1, 250, click(P::ForwardTrack, 2), 255, 2},
      {"sixteen page steps reach the end", 3, 0, click(P::ForwardTrack, 16), 255, 32},
      {"key Right", 1, 5, key(TKey::Right), 6, 2},
      {"key Down", 1, 5, key(TKey::Down), 6, 2},
      {"key Left", 1, 5, key(TKey::Left), 4, 2},
      {"key Up", 1, 5, key(TKey::Up), 4, 2},
      {"key Page Down", 2, 5, key(TKey::PageDown), 21, 2},
      {"key Page Up", 2, 20, key(TKey::PageUp), 4, 2},
      {"key Page Up near 0", 2, 5, key(TKey::PageUp), 0, 2},
      {"key Home", 3, 77, key(TKey::Home), 0, 2},
      {"key End", 3, 77, key(TKey::End), 255, 2},
      {"key End at the end", 3, 255, key(TKey::End), 255, 0},
  };
}

}  // namespace

TEST_F(MixerTest, ScrollBarInputMovesChannelFieldAndReadouts) {
  for (const TScrollCase& c : ScrollCases()) {
    SCOPED_TRACE(c.Name);
    Restart();
    DragTo(c.Row, c.Start);
    TEventTrace trace;
    c.Act(*robot_, Bar(c.Row));
    const std::string text = std::to_string(c.After);
    EXPECT_EQ(State(), Expected(c.Row, {text, static_cast<int>(text.size()), c.After, c.After}));
    EXPECT_EQ(trace.Runs(), c.Runs);
  }
}

TEST_F(MixerTest, DragOfRowTwoRefreshesAtEveryReportedPosition) {
  robot_->PressThumb(Bar(2));
  for (int position = 1; position <= 200; ++position) {
    robot_->MoveThumb(position);
    const std::string text = std::to_string(position);
    ASSERT_EQ(State(), Expected(2, {text, static_cast<int>(text.size()), position, position}))
        << "at " << position;
  }
  // Releasing the thumb and the end of the scroll change nothing.
  TEventTrace trace;
  robot_->ReleaseThumb();
  EXPECT_EQ(trace.Runs(), 0);
  EXPECT_EQ(State(), Expected(2, {"200", 3, 200, 200}));
  EXPECT_EQ(robot_->ShownText(*form_->Edit4), "00C800");
  EXPECT_EQ(robot_->ShownText(*form_->Edit5), "51200");
}

TEST_F(MixerTest, ScrollChangeNestsOneFieldHandlerAndRefreshesTwice) {
  // The road of one drag step: the bar's handler writes "128", the field's
  // handler runs inside that write, finds the text clean and sets the bar to
  // where it stands; each ends with a refresh.
  TEventTrace trace;
  robot_->PressThumb(Bar(2));
  robot_->MoveThumb(128);
  EXPECT_EQ(trace.Runs(), 2);
  EXPECT_EQ(trace.MaxDepth(), 2);
  robot_->ReleaseThumb();
  EXPECT_EQ(robot_->ShownText(*form_->Edit4), "008000");
  EXPECT_EQ(robot_->ShownText(*form_->Edit5), "32768");
  EXPECT_EQ(robot_->ShownColor(*form_->Label4), 0x008000u);
}

TEST_F(MixerTest, ScrollChangeWhoseFieldShowsTheNumberWritesNothing) {
  // Typing "17" moves the bar; its handler finds "17" in the field already,
  // writes nothing and refreshes once, so the caret stays after the "7".
  robot_->Click(Field(1), 1);
  robot_->Type("7");  // "07": rewritten to "7" through the bar
  robot_->Click(Field(1), 0);
  TEventTrace trace;
  robot_->Type("1");
  EXPECT_EQ(trace.Runs(), 2);
  EXPECT_EQ(trace.MaxDepth(), 2);
  EXPECT_EQ(State(), Expected(1, {"17", 1, 17, 17}));
}
