// The window as the shipped description builds it: layout, settings, tab
// order and wiring, the state at start, and focus by keyboard and mouse.

#include <string>
#include <utility>
#include <vector>

#include "behaviour/MixerFixture.h"
#include "toolkit/memory/MemoryBackend.h"
#include "toolkit/memory/MemoryPeers.h"

namespace {

// Bounds holds left, top, width and height, not two corners: the form's {233, 118, 292, 108} is
// also checked one by one as Left, Top, ClientWidth and ClientHeight.
struct TControlCase {
  const char* Name;
  TRect Bounds;
};

// The order is part of the expectation, because entry i is compared with Controls()[i]. The three
// rows repeat 23 pixels apart: bars at 10, 33 and 56, fields at 7, 30 and 53.
const TControlCase kLayout[] = {
    {"ScrollBar1", {35, 10, 200, 15}}, {"Label1", {5, 10, 20, 15}},  {"Edit1", {245, 7, 36, 20}},
    {"ScrollBar2", {35, 33, 200, 15}}, {"Label2", {5, 33, 20, 15}},  {"Edit2", {245, 30, 36, 20}},
    {"ScrollBar3", {35, 56, 200, 15}}, {"Label3", {5, 56, 20, 15}},  {"Edit3", {245, 53, 36, 20}},
    {"Label4", {5, 80, 100, 20}},      {"Edit4", {115, 80, 55, 20}}, {"Edit5", {180, 80, 55, 20}},
};

// Where the native side shows a control.
TRect PeerBounds(const TControl& control) {
  // Bounds is read from the concrete peer, so the casts first find out which kind this is. A null
  // peer fails all three casts and ends in the default rectangle, so the caller's comparison
  // reports it and nothing is dereferenced.
  TControlPeer* peer = control.BasePeer();
  if (auto* edit = dynamic_cast<memory::TMemoryEditPeer*>(peer)) return edit->Bounds;
  if (auto* bar = dynamic_cast<memory::TMemoryScrollBarPeer*>(peer)) return bar->Bounds;
  if (auto* label = dynamic_cast<memory::TMemoryLabelPeer*>(peer)) return label->Bounds;
  return {};
}

// What the native side tells assistive technology a control is called.
std::string PeerAccessibleName(const TControl& control) {
  // A control without a peer gets a text of its own, since an empty name is a valid expectation
  // for Label1 to Label3 and would hide the missing peer.
  TControlPeer* peer = control.BasePeer();
  if (auto* edit = dynamic_cast<memory::TMemoryEditPeer*>(peer)) return edit->AccessibleName;
  if (auto* bar = dynamic_cast<memory::TMemoryScrollBarPeer*>(peer)) return bar->AccessibleName;
  if (auto* label = dynamic_cast<memory::TMemoryLabelPeer*>(peer)) return label->AccessibleName;
  return "(no peer)";
}

}  // namespace

TEST_F(MixerTest, EveryControlIsNamedForAssistiveTechnology) {
  // In the described order; the markers are decoration and stay unnamed.
  const std::pair<const char*, const char*> names[] = {
      {"ScrollBar1", "Red"},   {"Label1", ""},        {"Edit1", "Red"},
      {"ScrollBar2", "Green"}, {"Label2", ""},        {"Edit2", "Green"},
      {"ScrollBar3", "Blue"},  {"Label3", ""},        {"Edit3", "Blue"},
      {"Label4", "Colour"},    {"Edit4", "Hex code"}, {"Edit5", "Colour value"},
  };
  // This has to stop the test on a mismatch, because the loop uses the indices of `names` to reach
  // into Controls().
  ASSERT_EQ(form_->Controls().size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const auto& [name, accessibleName] = names[i];
    SCOPED_TRACE(name);
    const TControl& control = *form_->Controls()[i];
    EXPECT_EQ(control.Name(), name);
    EXPECT_EQ(control.AccessibleName(), accessibleName);
    // The name is checked on the control and again on its peer, so a name that was read but not
    // handed on fails here.
    EXPECT_EQ(PeerAccessibleName(control), accessibleName);
  }
  EXPECT_EQ(dynamic_cast<const memory::TMemoryFormPeer&>(*form_->Peer()).AccessibleName, "");
  // A native side made again is given the name as well.
  form_->Edit4->SetParent(nullptr);
  // Edit4 already has its name at this point, so the name must be passed on when the peer is made,
  // not just when the property is set.
  form_->Edit4->SetParent(form_);
  EXPECT_EQ(PeerAccessibleName(*form_->Edit4), "Hex code");
}

// The languages are tried in the user's order. With {"sw-KE", "pt-BR"} the first has no names and
// Portuguese is used, with {"en-GB", "de-DE"} English comes first and German is not reached, and
// an empty list gives English.
TEST_F(MixerTest, TheNamesAreInTheUsersLanguageAndEnglishWhereNoneShips) {
  struct TCase {
    std::vector<std::string> Languages;
    std::vector<std::string> Names;  // red, green, blue, swatch, hex code, colour value
  };
  const TCase cases[] = {
      {{"de-DE", "de"}, {"Rot", "Grün", "Blau", "Farbe", "Hex-Code", "Farbwert"}},
      {{"fr-FR"}, {"Rouge", "Vert", "Bleu", "Couleur", "Code hexadécimal", "Valeur de la couleur"}},
      {{"zh-Hans-CN"}, {"红色", "绿色", "蓝色", "颜色", "十六进制代码", "颜色值"}},
      {{"sw-KE", "pt-BR"},
       {"Vermelho", "Verde", "Azul", "Cor", "Código hexadecimal", "Valor da cor"}},
      {{"en-GB", "de-DE"}, {"Red", "Green", "Blue", "Colour", "Hex code", "Colour value"}},
      {{"sw-KE"}, {"Red", "Green", "Blue", "Colour", "Hex code", "Colour value"}},
      {{}, {"Red", "Green", "Blue", "Colour", "Hex code", "Colour value"}},
  };
  for (const TCase& c : cases) {
    // front() on an empty vector is undefined, so the case without languages needs its own label.
    SCOPED_TRACE(c.Languages.empty() ? "(none)" : c.Languages.front());
    // The languages must be in place before Restart, since the names checked below are those of
    // the newly built form.
    memory::MemoryBackend().Languages = c.Languages;
    Restart();
    // Fetched after Restart so that the pointers belong to the new form. The order is that of
    // Names, which the comparison below relies on.
    const TControl* const controls[] = {form_->ScrollBar1, form_->ScrollBar2, form_->ScrollBar3,
                                        form_->Label4,     form_->Edit4,      form_->Edit5};
    std::vector<std::string> shown;
    for (const TControl* control : controls)
      shown.push_back(PeerAccessibleName(*control));
    EXPECT_EQ(shown, c.Names);
    // A row's field shares its name with the row's bar, so one entry in Names covers both.
    EXPECT_EQ(PeerAccessibleName(*form_->Edit1), c.Names[0]);
    // The caption stays the same in all the languages; only the accessible names are translated.
    EXPECT_EQ(form_->Caption(), "Huebrook");
  }
}

TEST_F(MixerTest, ControlsStandWhereTheDescriptionPutsThem) {
  ASSERT_EQ(form_->Controls().size(), std::size(kLayout));
  for (std::size_t i = 0; i < std::size(kLayout); ++i) {
    const TControlCase& c = kLayout[i];
    SCOPED_TRACE(c.Name);
    TControl* control = form_->Controls()[i];  // made in the described order
    EXPECT_EQ(control->Name(), c.Name);
    EXPECT_EQ(control->BoundsRect(), c.Bounds);
    EXPECT_EQ(control->Parent(), form_);
    // The same rectangle is expected from the toolkit and from the peer, so a layout that was
    // stored but not passed on is noticed.
    EXPECT_EQ(PeerBounds(*control), c.Bounds);
  }
  const auto& formPeer = dynamic_cast<const memory::TMemoryFormPeer&>(*form_->Peer());
  EXPECT_EQ(formPeer.Bounds, (TRect{233, 118, 292, 108}));
}

TEST_F(MixerTest, WindowSettings) {
  const auto& peer = dynamic_cast<const memory::TMemoryFormPeer&>(*form_->Peer());
  EXPECT_EQ(form_->Name(), "Form1");
  EXPECT_EQ(peer.Caption, "Huebrook");
  EXPECT_EQ(form_->Left(), 233);
  EXPECT_EQ(form_->Top(), 118);
  EXPECT_EQ(form_->ClientWidth(), 292);
  EXPECT_EQ(form_->ClientHeight(), 108);
  EXPECT_EQ(peer.BorderStyle, TFormBorderStyle::Single);
  // The icons are combined as bits and compared as a whole, so an additional icon fails as much as
  // a missing one.
  EXPECT_EQ(peer.BorderIcons, static_cast<TBorderIcons>(static_cast<int>(TBorderIcon::SystemMenu) |
                                                        static_cast<int>(TBorderIcon::Minimize)));
  EXPECT_EQ(form_->Color(), clBtnFace);
  // The form keeps the symbolic clBtnFace while its peer holds the resolved system colour. The
  // font colour below is different: the peer still has the symbolic clWindowText.
  EXPECT_EQ(peer.Color, memory::MemoryBackend().SystemColor(TSystemColor::BtnFace));
  EXPECT_EQ(peer.Font.Name, "ＭＳ Ｐゴシック");
  EXPECT_EQ(peer.Font.Charset, TFontCharset::ShiftJis);
  EXPECT_EQ(peer.Font.Height, -12);
  EXPECT_EQ(peer.Font.Style, 0);
  EXPECT_EQ(peer.Font.Color, clWindowText);
  EXPECT_EQ(peer.Icon, "MAINICON");
  // The native side is told the tab stops in order, without the readouts.
  EXPECT_EQ(peer.TabOrder,
            (std::vector<TWinControl*>{form_->ScrollBar1, form_->Edit1, form_->ScrollBar2,
                                       form_->Edit2, form_->ScrollBar3, form_->Edit3}));
  EXPECT_EQ(form_->PixelsPerInch(), 96);
  // The text height the description was designed with. It is the 12 in the 13/12 scaling that the
  // font test below works out.
  EXPECT_EQ(form_->TextHeight(), 12);
  EXPECT_TRUE(peer.Visible);
}

TEST_F(MixerTest, ControlSettings) {
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const TScrollBar& bar = Bar(row);
    EXPECT_EQ(bar.Kind(), TScrollBarKind::Horizontal);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 255);
    EXPECT_EQ(bar.SmallChange(), 1);
    EXPECT_EQ(bar.LargeChange(), 16);
    EXPECT_EQ(bar.PageSize(), 0);
    EXPECT_TRUE(bar.TabStop());
    // This only proves that some handler is attached; which one it is shows in the tests that drag
    // and type.
    EXPECT_TRUE(bar.OnChange());
    const TEdit& field = Field(row);
    EXPECT_EQ(field.MaxLength(), 3);
    EXPECT_EQ(field.ImeMode(), TImeMode::Disable);
    EXPECT_FALSE(field.ReadOnly());
    EXPECT_TRUE(field.AutoSelect());
    EXPECT_TRUE(field.TabStop());
    EXPECT_TRUE(field.OnChange());
    // Casting to a reference throws std::bad_cast if the peer is of another kind, so the checks
    // after it can't run on a wrong object.
    const auto& peer = dynamic_cast<const memory::TMemoryEditPeer&>(*field.BasePeer());
    EXPECT_TRUE(peer.ImeDisabled);
    EXPECT_EQ(peer.Model.MaxLength(), 3);
  }
  for (TEdit* readout : {form_->Edit4, form_->Edit5}) {
    EXPECT_TRUE(readout->ReadOnly());
    EXPECT_EQ(readout->MaxLength(), 8);
    EXPECT_FALSE(readout->TabStop());
    EXPECT_FALSE(readout->OnChange());
    EXPECT_NE(readout->ImeMode(), TImeMode::Disable);
  }
  const std::pair<TLabel*, TColor> labels[] = {{form_->Label1, clRed},
                                               {form_->Label2, clGreen},
                                               {form_->Label3, clBlue},
                                               {form_->Label4, clBlack}};
  for (const auto& [label, color] : labels) {
    SCOPED_TRACE(label->Name());
    EXPECT_EQ(label->Color(), color);
    // The label stores a toolkit colour constant while the robot reports what is shown, so the
    // constant is converted before comparing.
    EXPECT_EQ(robot_->ShownColor(*label), ColorToRGB(color));
    // These labels have no caption and serve as blocks of colour: they keep the described size
    // because AutoSize is off, and show their colour because they are not transparent.
    EXPECT_FALSE(label->AutoSize());
    EXPECT_FALSE(label->Transparent());
    EXPECT_EQ(label->Caption(), "");
  }
}

TEST_F(MixerTest, StartState) {
  // The caret is at 1, the end of the "0" in the field, and not at 0.
  EXPECT_EQ(State(), Expected(1, {"0", 1, 0, 0}));
  EXPECT_EQ(robot_->ShownText(*form_->Edit4), "000000");
  EXPECT_EQ(robot_->ShownText(*form_->Edit5), "0");
  EXPECT_EQ(robot_->ShownColor(*form_->Label4), 0u);
  EXPECT_EQ(robot_->Focused(), form_->ScrollBar1);
}

TEST_F(MixerTest, TabOrderWrapsAndSkipsTheReadouts) {
  // The focus starts on ScrollBar1, so the walk begins at Edit1 and its sixth step is the wrap
  // back to ScrollBar1.
  const std::vector<TWinControl*> forward = {form_->Edit1, form_->ScrollBar2,
                                             form_->Edit2, form_->ScrollBar3,
                                             form_->Edit3, form_->ScrollBar1};
  for (TWinControl* next : forward) {
    robot_->Press(TKey::Tab);
    EXPECT_EQ(robot_->Focused(), next) << next->Name();
  }
  // From the first stop, Shift+Tab wraps the other way, to the last one.
  robot_->Press(TKey::ShiftTab);
  EXPECT_EQ(robot_->Focused(), form_->Edit3);
  // A clicked readout has the focus; Tab goes on to the first stop, Shift+Tab
  // back to the last.
  robot_->Click(*form_->Edit4, 0);
  EXPECT_EQ(robot_->Focused(), form_->Edit4);
  robot_->Press(TKey::Tab);
  EXPECT_EQ(robot_->Focused(), form_->ScrollBar1);
  robot_->Click(*form_->Edit5, 0);
  robot_->Press(TKey::ShiftTab);
  EXPECT_EQ(robot_->Focused(), form_->Edit3);
}

TEST_F(MixerTest, TabIntoAFieldSelectsItsNumberSoADigitReplacesIt) {
  DragTo(2, 40);
  robot_->Click(*form_->Edit1, 0);
  robot_->Press(TKey::Tab);  // to ScrollBar2
  robot_->Press(TKey::Tab);  // to Edit2, selecting "40"
  // Both characters of "40" are selected, so the "7" replaces them and the channel becomes 7. Had
  // it been added at the end instead, "407" would have been capped to 255.
  EXPECT_EQ(Field(2).SelStart(), 0);
  EXPECT_EQ(Field(2).SelLength(), 2);
  robot_->Type("7");
  // All three rows are spelled out because the click put the caret of Edit1 at 0, while the
  // untouched third row still has it at 1.
  EXPECT_EQ(State(), Expected({{{"0", 0, 0, 0}, {"7", 1, 7, 7}, {"0", 1, 0, 0}}}));
}

TEST_F(MixerTest, ClickIntoAFieldPlacesTheCaretWithoutSelecting) {
  DragTo(2, 40);
  robot_->Click(Field(2), 1);
  EXPECT_EQ(Field(2).SelStart(), 1);
  EXPECT_EQ(Field(2).SelLength(), 0);
  robot_->Type("5");
  // The "5" lands inside "4|0" and makes "450", which is capped to "255". The caret stays at 2,
  // just after the typed digit. Had the click selected the number, the channel would be 5.
  EXPECT_EQ(State(), Expected(2, {"255", 2, 255, 255}));
}

TEST_F(MixerTest, LayoutFollowsAFontWhoseZeroIsNotTwelvePixels) {
  // Built again where "0" measures 13 pixels: edges scale by 13/12 and round,
  // fields keep the height their font gives them.
  memory::MemoryBackend().MeasureTextHeight = [](const TFont&) { return 13; };
  // The measurement must be replaced before the form is built, because the scaling happens then.
  // It can be put back straight afterwards, as the finished form keeps its layout.
  Restart();
  memory::MemoryBackend().MeasureTextHeight = nullptr;
  // Left 35 * 13/12 = 37.9 gives 38 and right 235 * 13/12 = 254.6 gives 255, so the width is 255 -
  // 38 = 217.
  EXPECT_EQ(form_->ScrollBar1->BoundsRect(), (TRect{38, 11, 217, 16}));
  EXPECT_EQ(form_->Edit1->BoundsRect(), (TRect{265, 8, 39, 21}));
  // Shows that edges are rounded, not sizes: 5 becomes 5 and 105 becomes 114, so the width is 109,
  // whereas 100 * 13/12 alone would round to 108.
  EXPECT_EQ(form_->Label4->BoundsRect(), (TRect{5, 87, 109, 21}));
  EXPECT_EQ(form_->Edit5->BoundsRect(), (TRect{195, 87, 60, 21}));
  EXPECT_EQ(form_->ClientWidth(), 316);
  EXPECT_EQ(form_->ClientHeight(), 117);
  EXPECT_EQ(form_->Left(), 233);  // the place on the screen is kept
  EXPECT_EQ(form_->Top(), 118);
}
