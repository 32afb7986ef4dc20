/*
 * Checks the rules of the form as a whole: its state after show, tab order, selection and caret in
 * the fields, colours, and change events raised from inside handlers. A test drives form_ through
 * robot_ or the controls' own setters, then compares what a control stores with what robot_ reads
 * as shown. The handlers leave their runs in Seen and pass their sender to the During hook, so a
 * test that counts events first empties Seen, directly or through Prepare.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "conformance/ConformanceForm.h"
#include "toolkit/Color.h"
#include "toolkit/EventDispatch.h"

namespace {

class FormRules : public ConformanceTest {};

TEST_F(FormRules, BuildingAndShowingRaisesNoChangeEventAndShowsTheDescription) {
  EXPECT_EQ(setupRuns_, 0);
  EXPECT_TRUE(form_->Seen.empty());
  // The stored text and the shown text are read separately, so a field where just one of them is
  // right still fails.
  EXPECT_EQ(form_->Field1->Text(), "0");
  EXPECT_EQ(robot_->ShownText(*form_->Field1), "0");
  EXPECT_EQ(robot_->ShownText(*form_->ReadOnlyField), "ABCDEF");
  EXPECT_EQ(form_->Bar2->Position(), 100);
  EXPECT_EQ(robot_->ShownPosition(*form_->Bar2), 100);
  EXPECT_EQ(robot_->ShownColor(*form_->Swatch), 0x0000FFu);
}

TEST_F(FormRules, FirstTabStopHasTheFocusAfterShow) {
  EXPECT_EQ(robot_->Focused(), form_->Bar1);
  EXPECT_EQ(form_->ActiveControl(), form_->Bar1);
}

TEST_F(FormRules, TabAndShiftTabFollowTabOrderWrapAndSkipTheNonTabStop) {
  TConformanceForm& c = *form_;
  // Each pair is a key and the control it must lead to, starting from Bar1. Four Tabs give Field1,
  // Bar2, Field2 and, by wrapping, Bar1 again; Shift+Tab from there wraps back to Field2.
  // ReadOnlyField appears in no pair because it is not a tab stop.
  const std::vector<std::pair<TKey, TWinControl*>> walk = {
      {TKey::Tab, c.Field1},      {TKey::Tab, c.Bar2},        {TKey::Tab, c.Field2},
      {TKey::Tab, c.Bar1},        {TKey::ShiftTab, c.Field2}, {TKey::ShiftTab, c.Bar2},
      {TKey::ShiftTab, c.Field1}, {TKey::ShiftTab, c.Bar1},   {TKey::ShiftTab, c.Field2},
      {TKey::Tab, c.Bar1},
  };
  // The steps build on each other, so a wrong start would make the later ones fail without telling
  // anything.
  ASSERT_EQ(robot_->Focused(), c.Bar1);
  for (std::size_t i = 0; i < walk.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    robot_->Press(walk[i].first);
    EXPECT_EQ(robot_->Focused(), walk[i].second);
    EXPECT_EQ(c.ActiveControl(), walk[i].second);
  }
  EXPECT_TRUE(c.Seen.empty());
}

TEST_F(FormRules, TabIntoAFieldSelectsItsWholeTextSoTypingReplacesIt) {
  TConformanceForm& c = *form_;
  struct TCase {
    const char* Name;
    TWinControl* From;
    TKey Key;
    TEdit* Into;
  };
  const std::vector<TCase> cases = {
      {"Tab", c.Bar1, TKey::Tab, c.Field1},
      {"Tab", c.Bar2, TKey::Tab, c.Field2},
      {"Shift+Tab", c.Bar2, TKey::ShiftTab, c.Field1},
      {"Shift+Tab, wrapping", c.Bar1, TKey::ShiftTab, c.Field2},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    // An earlier case may have left 7 in the same field, so each case writes the three characters
    // again.
    k.Into->SetText("123");
    k.From->SetFocus();
    // Drops the event that SetText raised, so that the count below covers the typing alone.
    c.Seen.clear();

    robot_->Press(k.Key);

    ASSERT_EQ(robot_->Focused(), k.Into);
    EXPECT_EQ(k.Into->SelStart(), 0);
    EXPECT_EQ(k.Into->SelLength(), 3);
    robot_->Type("7");
    EXPECT_EQ(robot_->ShownText(*k.Into), "7");
    // Replacing the selection is one change: removing 123 and inserting 7 must not be reported as
    // two.
    EXPECT_EQ(c.Seen.size(), 1u);
  }
}

TEST_F(FormRules, ClickPlacesTheCaretWithoutSelecting) {
  struct TCase {
    bool TabbedInFirst;  // the whole text selected before the click
    int At;
    std::string Typed;
  };
  // A 9 typed into 12 at caret 0, 1 or 2 gives 912, 192 or 129. If the click kept the selection
  // made by Tab, the field would show just 9.
  const std::vector<TCase> cases = {
      {false, 0, "912"}, {false, 1, "192"}, {false, 2, "129"}, {true, 1, "192"}, {true, 0, "912"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(std::to_string(k.At) + (k.TabbedInFirst ? " after Tab" : ""));
    TEdit& field = *form_->Field1;
    field.SetText("12");
    // The case before left the focus in the field; moving it away makes the click bring it back,
    // and Tab from Bar1 leads to this field.
    form_->Bar1->SetFocus();
    if (k.TabbedInFirst) robot_->Press(TKey::Tab);

    robot_->Click(field, k.At);

    EXPECT_EQ(robot_->Focused(), &field);
    EXPECT_EQ(field.SelStart(), k.At);
    EXPECT_EQ(field.SelLength(), 0);
    robot_->Type("9");
    EXPECT_EQ(robot_->ShownText(field), k.Typed);
  }
}

TEST_F(FormRules, NonTabStopTakesTheFocusByClickAndTabGoesOnFromItsTabOrder) {
  TConformanceForm& c = *form_;
  // ReadOnlyField lies between Field1 and Bar2 in the tab order, so Tab and Shift+Tab from it must
  // reach these two, although Tab never stops on it.
  const std::vector<std::pair<TKey, TWinControl*>> cases = {
      {TKey::Tab, c.Bar2},
      {TKey::ShiftTab, c.Field1},
  };
  for (const auto& [key, to] : cases) {
    SCOPED_TRACE(key == TKey::Tab ? "Tab" : "Shift+Tab");
    c.Bar1->SetFocus();

    robot_->Click(*c.ReadOnlyField, 1);
    ASSERT_EQ(robot_->Focused(), c.ReadOnlyField);
    EXPECT_EQ(c.ReadOnlyField->SelStart(), 1);
    EXPECT_EQ(c.ReadOnlyField->SelLength(), 0);

    robot_->Press(key);
    EXPECT_EQ(robot_->Focused(), to);
  }
}

TEST_F(FormRules, LabelShowsEachNewColourAndTheSameColourChangesNothing) {
  TLabel& swatch = *form_->Swatch;
  struct TCase {
    TColor Color;
    std::uint32_t Shown;  // red in the low byte
  };
  // Blue is in the high byte, so RGBColor(0x80, 0x40, 0x20) becomes 0x204080. The system colours
  // have no fixed value here, so ColorToRGB supplies what they must show.
  const std::vector<TCase> cases = {
      {static_cast<TColor>(0x010203), 0x010203},
      {clBlue, 0xFF0000},
      {RGBColor(0x80, 0x40, 0x20), 0x204080},
      {clWhite, 0xFFFFFF},
      {clBlack, 0x000000},
      {clBtnFace, ColorToRGB(clBtnFace)},
      {clWindow, ColorToRGB(clWindow)},
      {clRed, 0x0000FF},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<std::uint32_t>(c.Color)));
    swatch.SetColor(c.Color);
    // A system colour reads back as it was set, unresolved, while the shown colour is its resolved
    // value.
    EXPECT_EQ(swatch.Color(), c.Color);
    EXPECT_EQ(robot_->ShownColor(swatch), c.Shown);

    swatch.SetColor(c.Color);
    EXPECT_EQ(robot_->ShownColor(swatch), c.Shown);
  }
}

TEST_F(FormRules, FormShowsItsSystemColourAsTheBackendResolvesIt) {
  EXPECT_EQ(form_->Color(), clBtnFace);
  EXPECT_EQ(robot_->ShownColor(*form_), ColorToRGB(clBtnFace));
  EXPECT_EQ(ColorToRGB(clBtnFace) & kSystemColorFlag, 0u);
}

TEST_F(FormRules, WritesFromInsideAHandlerRaiseTheirEventsNested) {
  TConformanceForm& c = *form_;
  struct TCase {
    const char* Name;
    std::function<void(TObject*)> During;
    std::function<void()> Action;
    std::vector<TObject*> Senders;  // the handlers run, in the order they started
    int MaxDepth;
    TEdit* Field;  // shows `Shown` afterwards
    std::string Shown;
  };
  auto typeIntoField1 = [&] { robot_->Type("2"); };
  const std::vector<TCase> cases = {
      {"field's handler writes another field",
       [&](TObject* s) {
         if (s == c.Field1) c.Field2->SetText("99");
       },
       typeIntoField1,
       {c.Field1, c.Field2},
       2,
       c.Field2,
       "99"},
      {"field's handler writes another field's own text",
       [&](TObject* s) {
         if (s == c.Field1) c.Field2->SetText(c.Field2->Text());
       },
       typeIntoField1,
       {c.Field1},
       1,
       c.Field2,
       "5"},
      {"field's handler rewrites its own field",
       [&](TObject* s) {
         // The test for 12 ends the recursion: the nested run finds 7 and writes nothing, which
         // leaves two runs at depth 2.
         if (s == c.Field1 && c.Field1->Text() == "12") c.Field1->SetText("7");
       },
       typeIntoField1,
       {c.Field1, c.Field1},
       2,
       c.Field1,
       "7"},
      {"bar's handler writes a field, whose handler moves the other bar",
       [&](TObject* s) {
         // The click takes Bar1 from 0 to 16, which goes into Field2 as text and from there into
         // Bar2 as a number. Each write runs inside the handler before it, hence depth 3.
         if (s == c.Bar1) c.Field2->SetText(std::to_string(c.Bar1->Position()));
         if (s == c.Field2) c.Bar2->SetPosition(std::stoi(c.Field2->Text()));
       },
       [&] { robot_->Click(*c.Bar1, TScrollPart::ForwardTrack); },
       {c.Bar1, c.Field2, c.Bar2},
       3,
       c.Field2,
       "16"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.Name);
    Prepare(*c.Bar1, 0);
    Prepare(*c.Bar2, 0);
    Prepare(*c.Field2, "5", 0);
    // Field1 is prepared last because the typed 2 must land in it, after the 1, to make 12.
    Prepare(*c.Field1, "1", 1);
    c.During = k.During;
    // Created after the Prepare calls, so that their events are not counted.
    TEventTrace trace;

    k.Action();
    // Without this the hook would also run on the writes that prepare the next case.
    c.During = nullptr;

    std::vector<TObject*> senders;
    for (const TSeen& seen : c.Seen)
      senders.push_back(seen.Sender);
    EXPECT_EQ(senders, k.Senders);
    EXPECT_EQ(trace.Runs(), static_cast<int>(k.Senders.size()));
    EXPECT_EQ(trace.MaxDepth(), k.MaxDepth);
    EXPECT_EQ(robot_->ShownText(*k.Field), k.Shown);
  }
}

}  // namespace
