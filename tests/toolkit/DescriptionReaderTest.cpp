/*
 * Checks how a textual description becomes a live form: properties are set, child controls are
 * made and stored in the form's published fields, and handlers are bound by name. TTestForm
 * supplies the published table and reads from text or from a named resource, and TResourceForm
 * does the latter while it is being constructed. Resource overrides live in the shared memory
 * backend, so the fixture resets it around each test. Failing input is checked twice over: for the
 * position reported in the exception, and for what the form and the application are left holding.
 */
#include "toolkit/DescriptionReader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/memory/MemoryBackend.h"
#include "toolkit/memory/MemoryPeers.h"

namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// A form with three published fields and one published handler.
class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* owner = nullptr) : TForm(owner) {}

  // The second argument is the origin, which comes back as EReadError::Origin and as the prefix of
  // its message.
  void Read(std::string_view text) { ReadDescription(text, "test.form", Published()); }
  void ReadRes(std::string_view name) { ReadResource(name, Published()); }

  // The three pointers start null and are filled by the reader from the description's objects of
  // the same names. A description that leaves one of them out is refused, so after a successful
  // read none of them is null.
  TEdit* Field = nullptr;
  TScrollBar* Bar = nullptr;
  TLabel* Swatch = nullptr;
  std::vector<TObject*> Senders;  // of FieldChange, in order
  // Both Field and Bar name this handler in kGood, so the recorded sender is what tells their
  // events apart.
  void FieldChange(TObject* sender) { Senders.push_back(sender); }

  static const TPublishedTable& Published() {
    // Built once, on the first call, and then shared by all instances. The strings are the names
    // that descriptions must use, so renaming a member here without changing the texts makes
    // reading fail.
    static const TPublishedTable table{
        "TTestForm",
        {PublishField("Field", &TTestForm::Field), PublishField("Bar", &TTestForm::Bar),
         PublishField("Swatch", &TTestForm::Swatch)},
        {PublishMethod("FieldChange", &TTestForm::FieldChange)},
    };
    return table;
  }
};

// Builds itself in its constructor, the way an application's forms do.
class TResourceForm : public TTestForm {
 public:
  // The table passed on is the one inherited from TTestForm, so the resource's root object must be
  // of class TTestForm, not TResourceForm. When reading throws, the constructor does not complete:
  // the base part is destroyed and the caller never gets a form.
  explicit TResourceForm(TComponent* owner) : TTestForm(owner) { ReadRes("TTESTFORM"); }
};

std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text;
  for (std::string_view line : lines) {
    // The separator goes before a line and not after it, so the text ends right behind its last
    // line. The truncation case depends on this: after "  end" the end of the text is at column 6.
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

// A valid description with one extra line in the form (line 2), in Field
// (line 3 when the form gets none) or in Bar (line 5).
std::string WithLine(std::string_view form, std::string_view field, std::string_view bar) {
  // The indentation added here fixes the columns the tests expect: a form property starts at
  // column 3 and a control property at column 5. For "Text = 12" in Field the value therefore
  // stands at 5 + 7 = 12. An argument holding two properties on separate lines has to bring the
  // indentation of its second line itself.
  std::string text = "object TestForm: TTestForm\n";
  if (!form.empty()) text += "  " + std::string(form) + "\n";
  text += "  object Field: TEdit\n";
  if (!field.empty()) text += "    " + std::string(field) + "\n";
  text += "  end\n  object Bar: TScrollBar\n";
  if (!bar.empty()) text += "    " + std::string(bar) + "\n";
  return text + "  end\n  object Swatch: TLabel\n  end\nend\n";
}

// Several properties may share a line, and a doubled quote inside a string stands for one quote.
// Non-ASCII text is spelled as UTF-8 bytes; a hex escape runs on for as long as hex digits follow,
// so a letter from a to f straight after one would change the byte.
const std::string kGood = Lines({
    "object TestForm: TTestForm",
    "  Left = -20  Top = 118  ClientWidth = 300  ClientHeight = 120",
    "  Caption = 'M\xC3\xA9lange ''\xCE\xB1'''",
    "  BorderStyle = bsDialog  BorderIcons = [biSystemMenu, biHelp]  Color = $00336699",
    "  Font.Charset = SHIFTJIS_CHARSET  Font.Color = clBlue  Font.Height = -12",
    "  Font.Name = '\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4'",  // full-width letters,
                                                                          // kana
    "  Font.Style = [fsBold, fsItalic]  Icon = 'MAINICON'  PixelsPerInch = 96  TextHeight = 12",
    "  object Field: TEdit",
    "    Left = 245  Top = 7  Width = 36  Height = 20  AutoSize = False  AutoSelect = False",
    "    ImeMode = imDisable  MaxLength = 3  ReadOnly = True  TabOrder = 2  TabStop = False",
    "    Text = 'caf\xC3\xA9'  OnChange = FieldChange",
    "  end",
    "  object Bar: TScrollBar",
    "    Left = 35  Top = 10  Width = 200  Height = 15  Kind = sbVertical  Visible = False",
    "    Min = -5  Max = 255  Position = 40  SmallChange = 2  LargeChange = 16  PageSize = 4",
    "    OnChange = FieldChange",
    "  end",
    "  object Swatch: TLabel",
    "    Left = 5  Top = 80  Width = 100  Height = 20  AutoSize = False",
    "    Caption = '\xE2\x86\x92'  Color = clRed  Transparent = True",
    "  end",
    "end",
});

class DescriptionReaderTest : public ::testing::Test {
 protected:
  // The backend outlives a single test, so an override left by an earlier test would otherwise be
  // found by this one.
  void SetUp() override { memory::MemoryBackend().Reset(); }
  void TearDown() override { memory::MemoryBackend().Reset(); }
};

TEST_F(DescriptionReaderTest, GoodDescriptionSetsEveryKindOfProperty) {
  TTestForm form;
  form.Read(kGood);

  EXPECT_EQ(form.Name(), "TestForm");
  // The rectangle holds left, top, width and height. For a form the last two come from ClientWidth
  // and ClientHeight. They arrive unscaled because TextHeight = 12 equals the height the backend
  // reports by default for a font height of -12.
  EXPECT_EQ(form.BoundsRect(), (TRect{-20, 118, 300, 120}));
  EXPECT_EQ(form.Caption(), "M\xC3\xA9lange '\xCE\xB1'");
  EXPECT_EQ(form.BorderStyle(), TFormBorderStyle::Dialog);
  // A set in brackets is read into a bit mask, one bit for each member listed.
  EXPECT_EQ(form.BorderIcons(),
            static_cast<int>(TBorderIcon::SystemMenu) | static_cast<int>(TBorderIcon::Help));
  EXPECT_EQ(form.Color(), static_cast<TColor>(0x336699));
  EXPECT_EQ(form.Font().Charset, TFontCharset::ShiftJis);
  EXPECT_EQ(form.Font().Color, clBlue);
  EXPECT_EQ(form.Font().Height, -12);
  EXPECT_EQ(form.Font().Name, "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4");
  EXPECT_EQ(form.Font().Style,
            static_cast<int>(TFontStyle::Bold) | static_cast<int>(TFontStyle::Italic));
  EXPECT_EQ(form.Icon(), "MAINICON");

  // These are fatal assertions because the pointers are dereferenced below.
  ASSERT_NE(form.Field, nullptr);
  ASSERT_NE(form.Bar, nullptr);
  ASSERT_NE(form.Swatch, nullptr);
  EXPECT_EQ(form.ComponentCount(), 3);
  // The casts give the braced list one element type; the three pointers have different classes and
  // could not be deduced together.
  for (TControl* control : {static_cast<TControl*>(form.Field), static_cast<TControl*>(form.Bar),
                            static_cast<TControl*>(form.Swatch)}) {
    EXPECT_EQ(control->Owner(), &form);
    EXPECT_EQ(control->Parent(), &form);
    // Bar has a peer as well, although its description says Visible = False.
    EXPECT_TRUE(control->HasPeer()) << control->Name();
  }

  const TEdit& field = *form.Field;
  EXPECT_EQ(field.BoundsRect(), (TRect{245, 7, 36, 20}));
  EXPECT_FALSE(field.AutoSize());
  EXPECT_FALSE(field.AutoSelect());
  EXPECT_EQ(field.ImeMode(), TImeMode::Disable);
  EXPECT_EQ(field.MaxLength(), 3);
  EXPECT_TRUE(field.ReadOnly());
  EXPECT_EQ(field.TabOrder(), 2);
  EXPECT_FALSE(field.TabStop());
  EXPECT_EQ(field.Text(), "caf\xC3\xA9");

  const TScrollBar& bar = *form.Bar;
  EXPECT_EQ(bar.BoundsRect(), (TRect{35, 10, 200, 15}));
  EXPECT_EQ(bar.Kind(), TScrollBarKind::Vertical);
  EXPECT_EQ(bar.Min(), -5);
  EXPECT_EQ(bar.Max(), 255);
  EXPECT_EQ(bar.Position(), 40);
  EXPECT_EQ(bar.SmallChange(), 2);
  EXPECT_EQ(bar.LargeChange(), 16);
  EXPECT_EQ(bar.PageSize(), 4);
  EXPECT_FALSE(bar.Visible());

  const TLabel& swatch = *form.Swatch;
  EXPECT_EQ(swatch.BoundsRect(), (TRect{5, 80, 100, 20}));
  EXPECT_FALSE(swatch.AutoSize());
  EXPECT_EQ(swatch.Caption(), "\xE2\x86\x92");
  EXPECT_EQ(swatch.Color(), clRed);
  EXPECT_TRUE(swatch.Transparent());

  // The window is made once the description is read, with the state read.
  auto* peer = dynamic_cast<memory::TMemoryFormPeer*>(form.Peer());
  // The cast yields null for a peer of any other type, so this also checks that the memory backend
  // made the window.
  ASSERT_NE(peer, nullptr);
  EXPECT_EQ(peer->Caption, form.Caption());
  EXPECT_EQ(peer->Font, form.Font());
  EXPECT_EQ(peer->Color, 0x336699u);

  // No change event runs while reading; afterwards program writes raise the
  // published handler bound by name.
  EXPECT_TRUE(form.Senders.empty());
  // Both writes differ from the values read, "1" from the described text and 41 from position 40,
  // so each is a real change and raises one event.
  form.Field->SetText("1");
  form.Bar->SetPosition(41);
  EXPECT_EQ(form.Senders, (std::vector<TObject*>{form.Field, form.Bar}));
}

TEST_F(DescriptionReaderTest, DamagedDescriptionsNameTheirPosition) {
  // Line and Column count from 1. Fragment is only part of the expected message, since the origin
  // and position prefix is checked separately.
  struct TCase {
    const char* Name;
    std::string Text;
    int Line;
    int Column;
    std::string Fragment;
  };
  auto inForm = [](std::string_view line) { return WithLine(line, "", ""); };
  auto inField = [](std::string_view line) { return WithLine("", line, ""); };
  auto inBar = [](std::string_view line) { return WithLine("", "", line); };
  // The position depends on the kind of error. An unknown or repeated property is reported at its
  // name, a bad value at the value, and a control that does not fit at its "object" keyword. A
  // published field without a control has no place of its own and is reported at the root object,
  // 1:1. A bad set member is reported at the member itself: in the BorderIcons case the bracket is
  // at column 17, biSystemMenu fills 18 to 29, and biClose starts at 32.
  const std::vector<TCase> cases = {
      {"truncated after the controls",
       Lines({"object TestForm: TTestForm", "  object Field: TEdit", "  end"}), 3, 6,
       "expected \"end\" to close object \"TestForm\", found end of text"},
      {"truncated in a string", "object TestForm: TTestForm\n  Caption = 'Hue", 2, 13,
       "unterminated string"},
      {"unknown class",
       Lines({"object TestForm: TTestForm", "  object Field: TMemo", "  end", "end"}), 2, 3,
       "unknown class \"TMemo\""},
      {"unknown control property", inField("Colour = clRed"), 3, 5,
       "unknown property \"Colour\" of TEdit"},
      {"unknown form property", inForm("Font.Size = 9"), 2, 3,
       "unknown property \"Font.Size\" of TForm"},
      {"property set twice", WithLine("", "Text = 'a'\n    Text = 'b'", ""), 4, 5,
       "property \"Text\" is set twice"},
      {"string expected", inField("Text = 12"), 3, 12, "expected a string for Text"},
      {"boolean expected", inField("ReadOnly = 'yes'"), 3, 16,
       "expected one of True, False for ReadOnly"},
      {"negative MaxLength", inField("MaxLength = -1"), 3, 17,
       "expected an integer from 0 to 32767 for MaxLength"},
      {"Left out of range", inField("Left = 99999"), 3, 12,
       "expected an integer from -32767 to 32767 for Left"},
      {"Max below Min", WithLine("", "", "Min = 10\n    Max = 5"), 6, 11,
       "bad value for \"Max\": Max 5 is below Min 10"},
      {"SmallChange below 1", inBar("SmallChange = 0"), 5, 19,
       "bad value for \"SmallChange\": SmallChange 0 is outside 1.."},
      {"zero font height", inForm("Font.Height = 0"), 2, 17,
       "expected a height other than 0 for Font.Height"},
      {"unknown enum identifier", inField("ImeMode = imSometimes"), 3, 15,
       "expected one of imDisable, imClose, imOpen, imDontCare, imNoControl for ImeMode"},
      {"unknown scroll bar kind", inBar("Kind = sbDiagonal"), 5, 12,
       "expected one of sbHorizontal, sbVertical for Kind"},
      {"unknown set member", inForm("BorderIcons = [biSystemMenu, biClose]"), 2, 32,
       "expected one of biSystemMenu, biMinimize, biMaximize, biHelp for BorderIcons, found "
       "\"biClose\""},
      {"set expected", inForm("Font.Style = fsBold"), 2, 16,
       "expected a set of fsBold, fsItalic, fsUnderline, fsStrikeOut for Font.Style"},
      {"unknown colour name", inForm("Color = clPink"), 2, 11, "expected a colour name"},
      {"unknown system colour", inForm("Color = $FF000001"), 2, 11, "expected a colour name"},
      {"handler not published", inField("OnChange = FieldChanged"), 3, 16,
       "TTestForm publishes no handler \"FieldChanged\""},
      {"handler as a string", inField("OnChange = 'FieldChange'"), 3, 16,
       "expected a handler name for OnChange"},
      {"control not published",
       Lines({"object TestForm: TTestForm", "  object Other: TEdit", "  end", "end"}), 2, 3,
       "TTestForm publishes no field \"Other\""},
      {"field without control",
       Lines({"object TestForm: TTestForm", "  object Field: TEdit", "  end",
              "  object Bar: TScrollBar", "  end", "end"}),
       1, 1, "the description has no control for the field \"Swatch\" of TTestForm"},
      {"field of another class",
       Lines({"object TestForm: TTestForm", "  object Field: TEdit", "  end", "  object Bar: TEdit",
              "  end", "end"}),
       4, 3, "field \"Bar\" of TTestForm cannot hold a TEdit"},
      {"wrong root class", Lines({"object TestForm: TForm1", "end"}), 1, 1,
       "the description is of class \"TForm1\", expected \"TTestForm\""},
      {"control inside a control",
       Lines({"object TestForm: TTestForm", "  object Field: TEdit", "    object Inner: TLabel",
              "    end", "  end", "end"}),
       3, 5, "a TEdit cannot hold other controls"},
      {"two controls of one name",
       Lines({"object TestForm: TTestForm", "  object Field: TEdit", "  end",
              "  object Field: TEdit", "  end", "end"}),
       4, 3, "a second component named \"Field\""},
      {"control named as the form",
       Lines({"object TestForm: TTestForm", "  object TestForm: TEdit", "  end", "end"}), 2, 3,
       "a second component named \"TestForm\""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestForm form;
    // The exception is caught by hand because its fields are inspected. A read that succeeds
    // reaches ADD_FAILURE instead of passing unnoticed.
    try {
      form.Read(c.Text);
      ADD_FAILURE() << "no EReadError";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Origin, "test.form");
      EXPECT_EQ(e.Pos, (TSourcePos{c.Line, c.Column}));
      EXPECT_THAT(e.what(), StartsWith("test.form, line " + std::to_string(c.Line) + ", column " +
                                       std::to_string(c.Column) + ": "));
      EXPECT_THAT(e.what(), HasSubstr(c.Fragment));
    }
    // Nothing half-built is left showing, and change events are not muted.
    EXPECT_EQ(form.Peer(), nullptr);
    // Loading is what keeps change events quiet during a read, so it has to be cleared on the
    // error path too.
    EXPECT_FALSE(form.Loading());
  }
}

TEST_F(DescriptionReaderTest, ResourcesAreLookedUpByName) {
  TTestForm missing;
  try {
    missing.ReadRes("NOPE");
    ADD_FAILURE() << "no EResNotFound";
  } catch (const EResNotFound& e) {
    // The message must carry the requested name, as a failed lookup has no line or column to
    // report.
    EXPECT_THAT(e.what(), HasSubstr("NOPE"));
  }

  // An override makes the text available under this name for later reads, without a resource of
  // that name having to exist.
  memory::MemoryBackend().OverrideResource("X", kGood);
  TTestForm found;
  found.ReadRes("X");
  EXPECT_NE(found.Field, nullptr);

  // Errors in a resource name it as their origin.
  memory::MemoryBackend().OverrideResource("X", WithLine("", "Text = 12", ""));
  TTestForm damaged;
  try {
    damaged.ReadRes("X");
    ADD_FAILURE() << "no EReadError";
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Origin, "X");
    EXPECT_THAT(e.what(), StartsWith("X, line 3, column 12: "));
  }

  // Overriding with no value makes the lookup fail just as it does for an unknown name.
  memory::MemoryBackend().OverrideResource("X", std::nullopt);
  TTestForm hidden;
  EXPECT_THROW(hidden.ReadRes("X"), EResNotFound);
}

TEST_F(DescriptionReaderTest, FailedBuildLeavesNothingBehind) {
  // Failing before any control is made, after some are, and inside a setter.
  const std::vector<std::string> damaged = {
      "object TestForm: TTestForm\n  Left = ",
      Lines({"object TestForm: TTestForm", "  object Field: TEdit", "  end",
             "  object Bar: TScrollBar", "  end", "end"}),
      WithLine("", "", "Min = 10\n    Max = 5"),
  };
  // Each text is tried first on a form constructed directly and then through an application, which
  // has more state to undo.
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    memory::MemoryBackend().OverrideResource("TTESTFORM", text);
    // The statement declares a form, so the exception has to leave its constructor.
    EXPECT_THROW(TResourceForm form(nullptr), EReadError);

    TApplication application;
    TResourceForm* reference = nullptr;
    EXPECT_THROW(application.CreateForm(reference), EReadError);
    // CreateForm may leave neither the caller's pointer, the main form nor the list of owned
    // components pointing to the form that failed to build.
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(application.MainForm(), nullptr);
    EXPECT_EQ(application.ComponentCount(), 0);

    // The next form that builds becomes the main form.
    memory::MemoryBackend().OverrideResource("TTESTFORM", kGood);
    // The same application is used again on purpose: a trace of the failed attempt would keep this
    // form from becoming the main form.
    application.CreateForm(reference);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(application.MainForm(), reference);
  }
}

}  // namespace
