/*
 * Checks how a scroll bar moves by setter, click, thumb drag and key, and which change events this
 * raises. The tests share one path: Prepare puts the bar at a start position and leaves Seen
 * empty, an action follows, and then Reported or a TEventTrace tells which events came while
 * ExpectAt checks where the bar ended. The expected numbers rest on a range of 0 to 255, a step of
 * 1 and a page of 16. In the case tables an empty Reported list means that no event may come and
 * the bar must stay where it was.
 */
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
      // A record from another control fails here but is still added to the result, so a test must
      // have Seen emptied of other controls' events before its action.
      EXPECT_EQ(seen.Sender, &bar);
      // Both values were taken while the handler ran. They differ if the event is raised before
      // the new position is shown.
      EXPECT_EQ(seen.ShownPosition, seen.Position);
      positions.push_back(seen.Position);
    }
    return positions;
  }

  // Compares the stored position and the shown one with the same number, so the two cannot drift
  // apart unnoticed.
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
  // Clamping comes before the comparison with the current position: 300 from 100 becomes 255 and
  // raises one event, but 300 from 255 also becomes 255, which is no change and raises none.
  const std::vector<TCase> cases = {
      {100, 128, {128}}, {100, -5, {0}}, {100, 300, {255}}, {100, 0, {0}},
      {100, 255, {255}}, {100, 100, {}}, {0, -5, {}},       {255, 300, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Before) + " set to " + std::to_string(c.Set));
    TScrollBar& bar = *form_->Bar1;
    Prepare(bar, c.Before);

    bar.SetPosition(c.Set);

    // Nothing runs between the setter and this check, so an event that was merely queued would be
    // missing from the list.
    EXPECT_EQ(Reported(bar), c.Reported);
    // With no event expected the bar must still be at its start; otherwise the last reported
    // position is also the final one.
    ExpectAt(bar, c.Reported.empty() ? c.Before : c.Reported.back());
  }
}

TEST_F(ScrollBarRules, SettingTheSamePositionInsideTheEventCausesNothingMore) {
  TScrollBar& bar = *form_->Bar1;
  Prepare(bar, 40);
  // The click has already stored 41 when the handler runs, so it writes 41 over 41. If that raised
  // an event, the handler would call itself again without end.
  form_->During = [&bar](TObject*) { bar.SetPosition(bar.Position()); };
  TEventTrace trace;

  robot_->Click(bar, TScrollPart::ForwardArrow);

  // One run at depth 1 shows that the write inside the handler started no second event, neither
  // nested nor afterwards.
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
  // Arrows step by 1 and the track by 16, so 100 goes to 99, 101, 84 or 116. A step past an end is
  // cut short, not refused: 250 + 16 stops at 255 and 10 - 16 at 0, each with its event.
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

  // Five clicks give four events: 248 + 16 is cut to 255, and the fifth click finds the bar at its
  // end already.
  EXPECT_EQ(Reported(bar), (std::vector<int>{216, 232, 248, 255}));
  ExpectAt(bar, 255);
}

TEST_F(ScrollBarRules, DraggingRaisesTheEventLiveAndTheReleaseChangesNothing) {
  struct TCase {
    int Before;
    std::vector<int> Moves;
  };
  // Each move differs from the position just before it, so each must raise one event. The second
  // case passes through its start again: 100 after 90 is a change like the others.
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
      // Checked after each move, while the thumb is still held, so the bar may not wait for the
      // release to take its new position.
      ExpectAt(bar, position);
    }
    // Read before the release, to show that the events came during the drag.
    EXPECT_EQ(Reported(bar), c.Moves);
    robot_->ReleaseThumb();

    // The count is the same as before the release, so letting go raises no further event for the
    // final position.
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
  // Left and Up go towards 0, Right and Down towards 255. Page Up from 5 ends at 0 and Page Down
  // from 250 at 255; a key pressed at the end it leads to raises nothing.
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
    // The other bar gets a known position so that the last check can tell whether the key moved it
    // too. This must come before Prepare, or its event would be in Seen and Reported would fail on
    // the sender.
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

// The same steps with modifiers and from the keypad: Ctrl and Shift change
// nothing, the keypad's moving keys step like the others, its digits (NumLock
// on) do not step, and nothing with Alt does unless Ctrl is held too.
TEST_F(ScrollBarRules, ModifiersAndTheKeypadStepAsThePlainKeysExceptWithAlt) {
  // These names stand for true in the chords below, whose flags follow the key in the order ctrl,
  // shift, alt, keypad, numLock. A flag in the wrong place would still compile.
  constexpr bool ctrl = true;
  constexpr bool shift = true;
  constexpr bool alt = true;
  constexpr bool keypad = true;
  constexpr bool numLock = true;
  struct TCase {
    const char* Name;
    TKeyChord Chord;
    int Before;
    std::vector<int> Reported;
  };
  // The keypad's digit keys are written as the moving key they share, with numLock set: keypad 6
  // is Right. Shift turns such a digit back into its moving key, so Shift+keypad 6 steps from 100
  // to 101, while Ctrl does not and leaves the bar at 100.
  const std::vector<TCase> cases = {
      {"Ctrl+Right", {TKey::Right, ctrl, false}, 100, {101}},
      {"Ctrl+Left", {TKey::Left, ctrl, false}, 100, {99}},
      {"Ctrl+Up", {TKey::Up, ctrl, false}, 100, {99}},
      {"Ctrl+Down", {TKey::Down, ctrl, false}, 100, {101}},
      {"Ctrl+Home", {TKey::Home, ctrl, false}, 100, {0}},
      {"Ctrl+End", {TKey::End, ctrl, false}, 100, {255}},
      {"Ctrl+Page Up", {TKey::PageUp, ctrl, false}, 100, {84}},
      {"Ctrl+Page Down", {TKey::PageDown, ctrl, false}, 100, {116}},
      {"Ctrl+Page Down near the end", {TKey::PageDown, ctrl, false}, 250, {255}},
      {"Ctrl+Left at the start", {TKey::Left, ctrl, false}, 0, {}},
      {"Shift+Right", TKey::ShiftRight, 100, {101}},
      {"Shift+Left", TKey::ShiftLeft, 100, {99}},
      {"Shift+Up", {TKey::Up, false, shift}, 100, {99}},
      {"Shift+Down", {TKey::Down, false, shift}, 100, {101}},
      {"Shift+Home", TKey::ShiftHome, 100, {0}},
      {"Shift+End", TKey::ShiftEnd, 100, {255}},
      {"Shift+Page Up", {TKey::PageUp, false, shift}, 100, {84}},
      {"Shift+Page Down", {TKey::PageDown, false, shift}, 100, {116}},
      {"Ctrl+Shift+Right", {TKey::Right, ctrl, shift}, 100, {101}},
      {"Ctrl+Shift+Left", {TKey::Left, ctrl, shift}, 100, {99}},
      {"Ctrl+Shift+Down", {TKey::Down, ctrl, shift}, 100, {101}},
      {"Ctrl+Shift+Home", {TKey::Home, ctrl, shift}, 100, {0}},
      {"Ctrl+Shift+End", {TKey::End, ctrl, shift}, 100, {255}},
      {"Ctrl+Shift+Page Up", {TKey::PageUp, ctrl, shift}, 100, {84}},
      {"Ctrl+Shift+End at the end", {TKey::End, ctrl, shift}, 255, {}},
      {"keypad Left", {TKey::Left, false, false, false, keypad}, 100, {99}},
      {"keypad Right", {TKey::Right, false, false, false, keypad}, 100, {101}},
      {"keypad Up", {TKey::Up, false, false, false, keypad}, 100, {99}},
      {"keypad Down", {TKey::Down, false, false, false, keypad}, 100, {101}},
      {"keypad Home", {TKey::Home, false, false, false, keypad}, 100, {0}},
      {"keypad End", {TKey::End, false, false, false, keypad}, 100, {255}},
      {"keypad Page Up", {TKey::PageUp, false, false, false, keypad}, 100, {84}},
      {"keypad Page Down", {TKey::PageDown, false, false, false, keypad}, 100, {116}},
      {"Ctrl+keypad Right", {TKey::Right, ctrl, false, false, keypad}, 100, {101}},
      {"Ctrl+Shift+keypad Home", {TKey::Home, ctrl, shift, false, keypad}, 100, {0}},
      {"keypad 4, NumLock on", {TKey::Left, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 6, NumLock on", {TKey::Right, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 8, NumLock on", {TKey::Up, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 2, NumLock on", {TKey::Down, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 7, NumLock on", {TKey::Home, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 1, NumLock on", {TKey::End, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 9, NumLock on", {TKey::PageUp, false, false, false, keypad, numLock}, 100, {}},
      {"keypad 3, NumLock on", {TKey::PageDown, false, false, false, keypad, numLock}, 100, {}},
      {"Ctrl+keypad 6, NumLock on", {TKey::Right, ctrl, false, false, keypad, numLock}, 100, {}},
      {"Shift+keypad 6, NumLock on",
       {TKey::Right, false, shift, false, keypad, numLock},
       100,
       {101}},
      {"Shift+keypad 1, NumLock on", {TKey::End, false, shift, false, keypad, numLock}, 100, {255}},
      {"Alt+Right", {TKey::Right, false, false, alt}, 100, {}},
      {"Alt+Left", {TKey::Left, false, false, alt}, 100, {}},
      {"Alt+Up", {TKey::Up, false, false, alt}, 100, {}},
      {"Alt+Down", {TKey::Down, false, false, alt}, 100, {}},
      {"Alt+Home", {TKey::Home, false, false, alt}, 100, {}},
      {"Alt+End", {TKey::End, false, false, alt}, 100, {}},
      {"Alt+Page Up", {TKey::PageUp, false, false, alt}, 100, {}},
      {"Alt+Page Down", {TKey::PageDown, false, false, alt}, 100, {}},
      {"Alt+Shift+Right", {TKey::Right, false, shift, alt}, 100, {}},
      {"Alt+keypad Right", {TKey::Right, false, false, alt, keypad}, 100, {}},
      // Ctrl+Alt is AltGr to Windows: no system key.
      {"Ctrl+Alt+Right", {TKey::Right, ctrl, false, alt}, 100, {101}},
      {"Ctrl+Alt+End", {TKey::End, ctrl, false, alt}, 100, {255}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " from " + std::to_string(c.Before));
    TScrollBar& bar = *form_->Bar2;
    // Done before Prepare, which clears the event this may raise.
    form_->Bar1->SetPosition(50);
    bar.SetFocus();
    Prepare(bar, c.Before);

    robot_->Press(c.Chord);

    EXPECT_EQ(Reported(bar), c.Reported);
    ExpectAt(bar, c.Reported.empty() ? c.Before : c.Reported.back());
    ExpectAt(*form_->Bar1, 50);
    // A chord that does not step must not move the focus to another control either.
    EXPECT_EQ(robot_->Focused(), &bar);
  }
}
