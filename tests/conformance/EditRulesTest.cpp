/*
 * Checks the rules of a text field under program writes and under user input sent through a robot.
 * Most tests walk a table of cases: they set the field up, clear the recorded events, do one
 * thing, and compare the text, what is shown, the selection and the events. User input is kept in
 * the tables as callable actions, which run only once the field is ready. Positions and lengths
 * count characters, not bytes.
 */
#include <functional>
#include <string>
#include <vector>

#include "conformance/ConformanceForm.h"

namespace {

using TAction = std::function<void(Robot&)>;

TAction Type(std::string text) {
  // The text is captured by value because the action runs long after the argument is gone.
  return [text](Robot& robot) { robot.Type(text); };
}
// A chord lists the key, then Ctrl, Shift, Alt, keypad and NumLock, as the cases below show:
// {TKey::Left, true, true} is Ctrl+Shift+Left. A plain TKey converts to a chord without modifiers.
TAction Press(TKeyChord key) {
  return [key](Robot& robot) { robot.Press(key); };
}
TAction Paste(std::string clipboard) {
  return [clipboard](Robot& robot) { robot.Paste(clipboard); };
}
// Joins two actions into one case, so the events of both land in the same list: typing "3" after
// "12" and undoing it reports "123", then "12".
TAction Then(TAction first, TAction second) {
  return [first, second](Robot& robot) {
    first(robot);
    second(robot);
  };
}

class EditRules : public ConformanceTest {
 protected:
  // The texts the handlers of `field` found, in order, each checked to be
  // shown already and to come from `field`.
  std::vector<std::string> Reported(const TEdit& field) const {
    std::vector<std::string> texts;
    for (const TSeen& seen : form_->Seen) {
      EXPECT_EQ(seen.Sender, &field);
      // The handler must find the new text already on the screen, not just in the property.
      EXPECT_EQ(seen.ShownText, seen.Text);
      texts.push_back(seen.Text);
    }
    return texts;
  }
};

struct TProgramWrite {
  const char* Name;
  // A pointer to member names the field without needing a form; the loop applies it to the current
  // form_.
  TEdit* TConformanceForm::*Field;
  std::string Before;
  std::string Written;
  // Not used where Before equals Written, since the caret then has to stay where the test put it.
  int CaretAfter;  // the end of the written text, in characters
};

// Neither ReadOnly nor MaxLength holds back a program write: "XYZ" replaces the read-only text,
// and "12345" goes whole into a field that takes 3 typed characters.
TEST_F(EditRules, ProgramWriteReplacesADifferentTextAndRaisesChangeBeforeReturning) {
  const std::vector<TProgramWrite> cases = {
      {"equal text", &TConformanceForm::Field1, "12", "12", 1},
      {"equal text, read-only", &TConformanceForm::ReadOnlyField, "ABCDEF", "ABCDEF", 1},
      {"different text", &TConformanceForm::Field1, "12", "7", 1},
      {"different text, read-only", &TConformanceForm::ReadOnlyField, "ABCDEF", "XYZ", 3},
      {"longer than MaxLength", &TConformanceForm::Field1, "12", "12345", 5},
      {"empty", &TConformanceForm::Field2, "12", "", 0},
      {"multi-byte characters", &TConformanceForm::Field2, "12", "é€", 2},
  };
  for (const TProgramWrite& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& field = *(form_->*c.Field);
    field.SetText(c.Before);
    // Puts the caret at a known place away from the end of "12" and "ABCDEF", so an equal write
    // that moved it would be noticed.
    field.SetSelStart(1);
    form_->Seen.clear();

    field.SetText(c.Written);

    EXPECT_EQ(field.Text(), c.Written);
    EXPECT_EQ(robot_->ShownText(field), c.Written);
    EXPECT_EQ(field.SelLength(), 0);
    // Writing the text that is already there is no change: no event is raised and the caret stays
    // at 1.
    if (c.Before == c.Written) {
      EXPECT_TRUE(form_->Seen.empty());
      EXPECT_EQ(field.SelStart(), 1);
      continue;
    }
    EXPECT_EQ(field.SelStart(), c.CaretAfter);
    // Must stop the test if there is no event, as the next line takes the first element.
    ASSERT_EQ(form_->Seen.size(), 1u);
    const TSeen& seen = form_->Seen[0];
    EXPECT_EQ(seen.Sender, &field);
    EXPECT_EQ(seen.Text, c.Written);
    EXPECT_EQ(seen.ShownText, c.Written);
    // The caret is already at the end while the handler runs, not just after SetText returns. For
    // "é€" that is 2, though the text takes 5 bytes in UTF-8.
    EXPECT_EQ(seen.SelStart, c.CaretAfter);
  }
}

struct TUserEdit {
  const char* Name;
  std::string Before;
  int SelStart;
  int SelLength;
  TAction Action;
  // One entry for each event: typing "12345" into an empty field gives "1", "12" and "123", and
  // the last two characters are refused without an event.
  std::vector<std::string> Reported;  // the text each change event found
  int CaretAfter;                     // -1 where platforms place it differently
};

// What counts is whether the text differs afterwards. Typing "2" over a selected "2" moves the
// caret to 2 but raises nothing, and an undo right after Prepare finds no step to take back.
TEST_F(EditRules, EachUserChangeRaisesOneEventAndNoChangeRaisesNone) {
  const std::vector<TUserEdit> cases = {
      {"type a char", "12", 1, 0, Type("5"), {"152"}, 2},
      {"type past the limit", "", 0, 0, Type("12345"), {"1", "12", "123"}, 3},
      {"type over a whole full field", "123", 0, 3, Type("7"), {"7"}, 1},
      {"type over part of a full field", "123", 1, 1, Type("9"), {"193"}, 2},
      // One keystroke, though Win32 sends it as two surrogates.
      {"type a character beyond the first plane over a selection",
       "123",
       1,
       2,
       Type("\U0001F600"),
       {"1\U0001F600"},
       2},
      {"backspace", "123", 2, 0, Press(TKey::Backspace), {"13"}, 1},
      {"backspace a selection", "123", 0, 2, Press(TKey::Backspace), {"3"}, 0},
      {"delete", "123", 1, 0, Press(TKey::Delete), {"13"}, 1},
      {"paste cut to the room left", "1", 1, 0, Paste("56789"), {"156"}, 3},
      {"paste over a selection", "123", 1, 2, Paste("9"), {"19"}, 2},
      {"cut", "123", 1, 1, Press(TKey::Cut), {"13"}, 1},
      {"type, then undo", "12", 2, 0, Then(Type("3"), Press(TKey::Undo)), {"123", "12"}, -1},
      {"keypad 6 with NumLock on",
       "12",
       1,
       0,
       Press({TKey::Right, false, false, false, true, true}),
       {"162"},
       2},
      // Moving keys with modifiers and from the keypad, seen by where the
      // next character goes.
      {"keypad Left, then type",
       "12",
       2,
       0,
       Then(Press({TKey::Left, false, false, false, true}), Type("5")),
       {"152"},
       2},
      {"Ctrl+Home, then type",
       "12",
       2,
       0,
       Then(Press({TKey::Home, true, false}), Type("5")),
       {"512"},
       1},
      {"Ctrl+Left to the word's start, then type",
       "12",
       2,
       0,
       Then(Press({TKey::Left, true, false}), Type("5")),
       {"512"},
       1},
      {"Ctrl+Shift+Left selects to the word's start, then type",
       "123",
       3,
       0,
       Then(Press({TKey::Left, true, true}), Type("7")),
       {"7"},
       1},
      {"Ctrl+A selects the whole text, then type",
       "123",
       1,
       0,
       Then(Press(TKey::SelectAll), Type("7")),
       {"7"},
       1},
      {"Alt+Left moves nothing, then type",
       "12",
       1,
       0,
       Then(Press({TKey::Left, false, false, true}), Type("5")),
       {"152"},
       2},
      // Actions that leave the text as it was.
      {"a 4th char", "123", 3, 0, Type("4"), {}, 3},
      {"backspace at 0", "12", 0, 0, Press(TKey::Backspace), {}, 0},
      {"delete at the end", "12", 2, 0, Press(TKey::Delete), {}, 2},
      {"paste into a full field", "123", 1, 0, Paste("9"), {}, 1},
      {"paste the selected text over itself", "123", 0, 3, Paste("123"), {}, 3},
      {"type the selected char again", "123", 1, 1, Type("2"), {}, 2},
      {"cut with nothing selected", "12", 1, 0, Press(TKey::Cut), {}, 1},
      {"undo after a program write", "12", 2, 0, Press(TKey::Undo), {}, 2},
      {"Ctrl+A", "12", 1, 0, Press(TKey::SelectAll), {}, -1},
  };
  for (const TUserEdit& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& field = *form_->Field1;
    Prepare(field, c.Before, c.SelStart, c.SelLength);

    c.Action(*robot_);

    EXPECT_EQ(Reported(field), c.Reported);
    // The last reported text must be the final one; without events the text must still be Before.
    const std::string after = c.Reported.empty() ? c.Before : c.Reported.back();
    EXPECT_EQ(field.Text(), after);
    EXPECT_EQ(robot_->ShownText(field), after);
    // A caret of -1 skips the selection check too, which Ctrl+A needs because it leaves the text
    // selected.
    if (c.CaretAfter >= 0) {
      EXPECT_EQ(field.SelStart(), c.CaretAfter);
      EXPECT_EQ(field.SelLength(), 0);
    }
  }
}

// The cases with a selection matter because typing, deleting or cutting would remove it in an
// ordinary field.
TEST_F(EditRules, ReadOnlyFieldRefusesEveryUserEdit) {
  struct TCase {
    const char* Name;
    int SelStart;
    int SelLength;
    TAction Action;
  };
  const std::vector<TCase> cases = {
      {"type", 2, 0, Type("x")},
      {"type over a selection", 1, 2, Type("x")},
      {"backspace", 2, 0, Press(TKey::Backspace)},
      {"delete", 2, 0, Press(TKey::Delete)},
      {"delete a selection", 1, 2, Press(TKey::Delete)},
      {"paste", 2, 0, Paste("zz")},
      {"cut", 1, 2, Press(TKey::Cut)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& field = *form_->ReadOnlyField;
    // "ABCDEF" is the text the field already has, so this write changes nothing and the call just
    // sets the caret or selection.
    Prepare(field, "ABCDEF", c.SelStart, c.SelLength);

    c.Action(*robot_);

    EXPECT_TRUE(form_->Seen.empty());
    EXPECT_EQ(field.Text(), "ABCDEF");
    EXPECT_EQ(robot_->ShownText(field), "ABCDEF");
  }
}

TEST_F(EditRules, CopyAndCutPutTheSelectionOnTheClipboard) {
  struct TCase {
    const char* Name;
    TEdit* TConformanceForm::*Field;
    std::string Before;
    TKey Key;
    std::string Clipboard;
    std::string After;
  };
  const std::vector<TCase> cases = {
      {"copy", &TConformanceForm::Field1, "123", TKey::Copy, "23", "123"},
      {"cut", &TConformanceForm::Field1, "123", TKey::Cut, "23", "1"},
      {"copy from a read-only field", &TConformanceForm::ReadOnlyField, "ABCDEF", TKey::Copy, "BC",
       "ABCDEF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& field = *(form_->*c.Field);
    // A marker that no case expects, so text left over from the previous case can't pass for a
    // successful copy.
    robot_->SetClipboardText("-");
    // Selects 2 characters from position 1: "23" of "123" and "BC" of "ABCDEF". Cutting the first
    // leaves "1".
    Prepare(field, c.Before, 1, 2);
    EXPECT_EQ(field.SelStart(), 1);
    EXPECT_EQ(field.SelLength(), 2);

    robot_->Press(c.Key);

    EXPECT_EQ(robot_->ClipboardText(), c.Clipboard);
    EXPECT_EQ(field.Text(), c.After);
    EXPECT_EQ(robot_->ShownText(field), c.After);
  }
}

TEST_F(EditRules, CtrlASelectsTheWholeTextOfEveryFieldForCopying) {
  struct TCase {
    const char* Name;
    TEdit* TConformanceForm::*Field;
    std::string Text;
    int Length;  // in characters
  };
  const std::vector<TCase> cases = {
      {"a field", &TConformanceForm::Field1, "123", 3},
      {"a read-only field", &TConformanceForm::ReadOnlyField, "ABCDEF", 6},
      {"several-byte characters", &TConformanceForm::Field2, "é€x", 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TEdit& field = *(form_->*c.Field);
    robot_->SetClipboardText("-");
    // Starts with a bare caret inside the text, so the selection found below can only come from
    // the key.
    Prepare(field, c.Text, 1, 0);

    robot_->Press(TKey::SelectAll);

    EXPECT_TRUE(form_->Seen.empty());
    EXPECT_EQ(field.SelStart(), 0);
    // Counted in characters: "é€x" has length 3, though it takes 6 bytes in UTF-8.
    EXPECT_EQ(field.SelLength(), c.Length);
    robot_->Press(TKey::Copy);
    // The copy confirms that the native selection covers the whole text, beyond what the
    // properties report.
    EXPECT_EQ(robot_->ClipboardText(), c.Text);
    EXPECT_EQ(field.Text(), c.Text);
  }
}

TEST_F(EditRules, SetSelStartEmptiesTheSelectionAndClampsToTheText) {
  struct TCase {
    std::string Text;
    int Set;
    int Expected;
    // Backspace removes the character before the caret: with "é€x" and caret 2 it takes the "€"
    // and leaves "éx". At caret 0 it removes nothing, which is how -1 is seen to clamp to 0.
    std::string AfterBackspace;  // proves where the caret really is
  };
  const std::vector<TCase> cases = {
      {"123", -1, 0, "123"}, {"123", 0, 0, "123"}, {"123", 2, 2, "13"},  {"123", 3, 3, "12"},
      {"123", 99, 3, "12"},  {"é€x", 2, 2, "éx"},  {"é€x", 99, 3, "é€"}, {"", 5, 0, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text + " caret " + std::to_string(c.Set));
    TEdit& field = *form_->Field1;
    // Selects the first two characters so that SetSelStart has something to empty. If the
    // selection survived, Backspace would turn "123" into "3" and not into "13".
    Prepare(field, c.Text, 0, 2);

    field.SetSelStart(c.Set);

    EXPECT_EQ(field.SelStart(), c.Expected);
    EXPECT_EQ(field.SelLength(), 0);
    robot_->Press(TKey::Backspace);
    EXPECT_EQ(robot_->ShownText(field), c.AfterBackspace);
  }
}

}  // namespace
