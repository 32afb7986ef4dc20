#include <string>
#include <vector>

#include "conformance/ConformanceForm.h"
#include "toolkit/EventDispatch.h"

namespace {

class ScrollBarRules : public ConformanceTest {
 protected:
  // The positions the handlers of `bar` found, in order, each checked to be
  // shown already and to come from `bar`.
  std::vector<int> Reported(const TScrollBar& bar) const {
    std::vector<int> positions;
    for (const TSeen& seen : form_->Seen) {
      EXPECT_EQ(seen.Sender, &bar);
      EXPECT_EQ(seen.ShownPosition, seen.Position);
      positions.push_back(seen.Position);
    }
    return positions;
  }

  void ExpectAt(TScrollBar& bar, int position) {
    EXPECT_EQ(bar.Position(), position);
    EXPECT_EQ(robot_->ShownPosition(bar), position);
  }
};

TEST_F(ScrollBarRules, SetPositionClampsStoresShowsThenRaisesChangeBeforeReturning) {
  struct TCase {
    int Before;
    int Set;
    std::vector<int> Reported;
  };
  const std::vector<TCase> cases = {
      {100, 128, {128}}, {100, -5, {0}}, {100, 300, {255}}, {100, 0, {0}},
      {100, 255, {255}}, {100, 100, {}}, {0, -5, {}},       {255, 300, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + " set to " + std::to_string(c.Set));
    TScrollBar& bar = *form_->Bar1;
    Prepare(bar, c.Before);

    bar.SetPosition(c.Set);

    EXPECT_EQ(Reported(bar), c.Reported);
    ExpectAt(bar, c.Reported.empty() ? c.Before : c.Reported.back());
  }
}

TEST_F(ScrollBarRules, SettingTheSamePositionInsideTheEventCausesNothingMore) {
  TScrollBar& bar = *form_->Bar1;
  Prepare(bar, 40);
  form_->During = [&bar](TObject*) { bar.SetPosition(bar.Position()); };
  TEventTrace trace;

  robot_->Click(bar, TScrollPart::ForwardArrow);

  EXPECT_EQ(trace.Runs(), 1);
  EXPECT_EQ(trace.MaxDepth(), 1);
  ExpectAt(bar, 41);
}

TEST_F(ScrollBarRules, ClicksStepTowardsTheClickAndStopAtTheEnds) {
  struct TCase {
    int Before;
    TScrollPart Part;
    std::vector<int> Reported;
  };
  const std::vector<TCase> cases = {
      {100, TScrollPart::BackArrow, {99}},
      {100, TScrollPart::ForwardArrow, {101}},
      {100, TScrollPart::BackTrack, {84}},
      {100, TScrollPart::ForwardTrack, {116}},
      {250, TScrollPart::ForwardTrack, {255}},
      {10, TScrollPart::BackTrack, {0}},
      {1, TScrollPart::BackArrow, {0}},
      {254, TScrollPart::ForwardArrow, {255}},
      // At an end, a click towards it changes nothing.
      {0, TScrollPart::BackArrow, {}},
      {0, TScrollPart::BackTrack, {}},
      {255, TScrollPart::ForwardArrow, {}},
      {255, TScrollPart::ForwardTrack, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + " part " + std::to_string(static_cast<int>(c.Part)));
    TScrollBar& bar = *form_->Bar2;
    Prepare(bar, c.Before);

    robot_->Click(bar, c.Part);

    EXPECT_EQ(Reported(bar), c.Reported);
    ExpectAt(bar, c.Reported.empty() ? c.Before : c.Reported.back());
  }
}

TEST_F(ScrollBarRules, RepeatedTrackClicksRaiseOneEventEachUntilTheEnd) {
  TScrollBar& bar = *form_->Bar1;
  Prepare(bar, 200);

  for (int i = 0; i < 5; ++i)
    robot_->Click(bar, TScrollPart::ForwardTrack);

  EXPECT_EQ(Reported(bar), (std::vector<int>{216, 232, 248, 255}));
  ExpectAt(bar, 255);
}

TEST_F(ScrollBarRules, DraggingRaisesTheEventLiveAndTheReleaseChangesNothing) {
  struct TCase {
    int Before;
    std::vector<int> Moves;
  };
  const std::vector<TCase> cases = {
      {0, {10, 20, 30}},
      {100, {90, 100, 255, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("from " + std::to_string(c.Before));
    TScrollBar& bar = *form_->Bar1;
    Prepare(bar, c.Before);

    robot_->PressThumb(bar);
    for (int position : c.Moves) {
      robot_->MoveThumb(position);
      ExpectAt(bar, position);
    }
    EXPECT_EQ(Reported(bar), c.Moves);
    robot_->ReleaseThumb();

    EXPECT_EQ(form_->Seen.size(), c.Moves.size());
    ExpectAt(bar, c.Moves.back());
  }
}

TEST_F(ScrollBarRules, KeysOnTheFocusedBarMoveIt) {
  struct TCase {
    TKey Key;
    int Before;
    std::vector<int> Reported;
  };
  const std::vector<TCase> cases = {
      {TKey::Left, 100, {99}},      {TKey::Up, 100, {99}},     {TKey::Right, 100, {101}},
      {TKey::Down, 100, {101}},     {TKey::PageUp, 100, {84}}, {TKey::PageDown, 100, {116}},
      {TKey::Home, 100, {0}},       {TKey::End, 100, {255}},   {TKey::PageUp, 5, {0}},
      {TKey::PageDown, 250, {255}}, {TKey::Left, 0, {}},       {TKey::Home, 0, {}},
      {TKey::Right, 255, {}},       {TKey::End, 255, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("key " + std::to_string(static_cast<int>(c.Key)) + " from " +
                 std::to_string(c.Before));
    TScrollBar& bar = *form_->Bar2;
    form_->Bar1->SetPosition(50);
    bar.SetFocus();
    Prepare(bar, c.Before);

    robot_->Press(c.Key);

    EXPECT_EQ(Reported(bar), c.Reported);
    ExpectAt(bar, c.Reported.empty() ? c.Before : c.Reported.back());
    ExpectAt(*form_->Bar1, 50);
  }
}

}  // namespace
