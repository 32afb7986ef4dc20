/*
 * Checks the arithmetic that adapts a layout to a screen, and then whole forms that use it. Two
 * ratios are at work: the font height follows the screen's pixels per inch, and the layout follows
 * the text height measured with the font so scaled. The form tests control both through the shared
 * memory backend, which is reset around each test. Expected rectangles are worked out by Edge and
 * Scaled in floating point, independently of the integer code under test.
 */
#include "toolkit/Scaling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/memory/MemoryBackend.h"
#include "toolkit/memory/MemoryPeers.h"

namespace {

TEST(ScalingTest, MulDivRoundsHalfAwayFromZero) {
  struct TCase {
    int A, B, C, Expected;
  };
  const std::vector<TCase> cases = {
      {10, 13, 12, 11},                                    // 10.83
      {5, 1, 4, 1},                                        // 1.25
      {6, 1, 4, 2},                                        // 1.5
      {7, 1, 4, 2},                                        // 1.75
      {5, 1, 2, 3},                                        // 2.5
      {-5, 1, 2, -3},                                      // -2.5
      {-6, 1, 4, -2},                                      // -1.5
      {6, 1, -4, -2},                                      // divisor negative
      {-6, 1, -4, 2},                                      // both negative
      {-5, 1, 4, -1},                                      // -1.25
      {3, 1, 5, 1},                                        // 0.6, odd divisor
      {2, 1, 5, 0},                                        // 0.4
      {0, 13, 12, 0},   {100000, 100000, 100000, 100000},  // the product needs 64 bits
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.A) + " * " + std::to_string(c.B) + " / " + std::to_string(c.C));
    EXPECT_EQ(MulDiv(c.A, c.B, c.C), c.Expected);
  }
}

// The height is multiplied by screen over design resolution: -11 * 120 / 96 = -13.75 gives -14.
// The sign is kept. Two limits apply after rounding: a result of 0 becomes -1 here, and -120000 is
// cut to -32767.
TEST(ScalingTest, FontHeightFollowsScreenResolution) {
  struct TCase {
    int Height, ScreenPpi, DesignPpi, Expected;
  };
  const std::vector<TCase> cases = {
      {-12, 96, 96, -12},      {-12, 120, 96, -15}, {-12, 144, 96, -18},
      {-12, 110, 96, -14},     {-11, 120, 96, -14},  // -13.75
      {12, 120, 96, 15},                             // a cell height scales the same way
      {-12, 72, 96, -9},       {-13, 72, 96, -10},   // -9.75
      {-15, 96, 120, -12},                           // designed on a denser screen
      {-1, 1, 96, -1},                               // never 0, the platform's default size
      {-12, 10000, 1, -32767},                       // never beyond what a window shows
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Height) + " at " + std::to_string(c.ScreenPpi) + "/" +
                 std::to_string(c.DesignPpi));
    EXPECT_EQ(ScaleFontHeight(c.Height, c.ScreenPpi, c.DesignPpi), c.Expected);
  }
}

// Left and right edges are scaled and the width is their difference; top and bottom work the same
// way. For {6, 6, 6, 6} at 13/12 the edges 6 and 12 become 7 and 13, so the width stays 6. For {5,
// 5, 1, 1} they become 5 and 7, so the width grows to 2.
TEST(ScalingTest, RectsScaleByEdges) {
  struct TCase {
    TRect Rect;
    int Numerator, Denominator;
    TRect Expected;
  };
  const std::vector<TCase> cases = {
      {{5, 10, 20, 15}, 13, 12, {5, 11, 22, 16}},
      // Scaling the width itself would give 7 and 1.
      {{6, 6, 6, 6}, 13, 12, {7, 7, 6, 6}},
      {{5, 5, 1, 1}, 13, 12, {5, 5, 2, 2}},
      {{-5, -5, 10, 10}, 13, 12, {-5, -5, 10, 10}},
      {{35, 7, 200, 15}, 3, 2, {53, 11, 300, 22}},
      {{35, 7, 200, 15}, 11, 12, {32, 6, 183, 14}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Rect.Left) + "," + std::to_string(c.Rect.Top) + " at " +
                 std::to_string(c.Numerator) + "/" + std::to_string(c.Denominator));
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ((TScaling{c.Numerator, c.Denominator}.Scale(c.Rect)), c.Expected);
  }

  // Neighbours that touch keep touching.
  const TScaling scaling{13, 12};
  const TRect left{5, 0, 20, 15}, right{25, 0, 10, 15};
  // Both sides scale the same edge, 25, to 27. Had widths been rounded on their own, a gap or an
  // overlap of a pixel could appear.
  EXPECT_EQ(scaling.Scale(left).Right(), scaling.Scale(right).Left);
}

TEST(ScalingTest, ScalingForMeasuredHeight) {
  // The measured height comes first and the design height second; equal heights mean there is
  // nothing to scale.
  EXPECT_FALSE(ScalingFor(12, 12).Scales());
  const TScaling up = ScalingFor(13, 12);
  EXPECT_TRUE(up.Scales());
  EXPECT_EQ(up.Scale(120), 130);
  // A failed measurement leaves the layout as designed.
  EXPECT_FALSE(ScalingFor(0, 12).Scales());
  // A design height of 0 would be the divisor, so it too turns scaling off.
  EXPECT_FALSE(ScalingFor(13, 0).Scales());
}

// The arguments are the design height, the design text height and the measured text height. What
// the field has beyond its text, 20 - 12 = 8, is kept as it is and the measured height is added,
// so 24 gives 32 and not the 40 of plain scaling.
TEST(ScalingTest, AutoSizedFieldKeepsItsFrame) {
  EXPECT_EQ(AutoSizedFieldHeight(20, 12, 12), 20);
  EXPECT_EQ(AutoSizedFieldHeight(20, 12, 13), 21);
  EXPECT_EQ(AutoSizedFieldHeight(20, 12, 24), 32);
  EXPECT_EQ(AutoSizedFieldHeight(20, 12, 10), 18);
}

// A form laid out at 96 dpi for a text height of 12.
class TScaledForm : public TForm {
 public:
  TScaledForm() : TForm(nullptr) {}
  void Read(std::string_view text) { ReadDescription(text, "scaled", Published()); }

  TEdit* Field = nullptr;  // auto-sized
  TEdit* Fixed = nullptr;  // not auto-sized
  TLabel* Swatch = nullptr;
  TScrollBar* Bar = nullptr;

  static const TPublishedTable& Published() {
    // The last list is empty because this form has no handlers.
    static const TPublishedTable table{
        "TScaledForm",
        {PublishField("Field", &TScaledForm::Field), PublishField("Fixed", &TScaledForm::Fixed),
         PublishField("Swatch", &TScaledForm::Swatch), PublishField("Bar", &TScaledForm::Bar)},
        {},
    };
    return table;
  }
};

// TextHeight and PixelsPerInch record the conditions the numbers were designed for and are the
// denominators of the two ratios. Edge and the field height formulas in the tests assume the 12
// given here, so they must change together.
const char* const kScaledForm =
    "object ScaledForm: TScaledForm\n"
    "  ClientWidth = 292\n"
    "  ClientHeight = 107\n"
    "  Font.Height = -12\n"
    "  PixelsPerInch = 96\n"
    "  TextHeight = 12\n"
    "  object Field: TEdit\n"
    "    Left = 245  Top = 7  Width = 36  Height = 20\n"
    "  end\n"
    "  object Fixed: TEdit\n"
    "    Left = 115  Top = 81  Width = 55  Height = 20  AutoSize = False\n"
    "  end\n"
    "  object Swatch: TLabel\n"
    "    Left = 5  Top = 33  Width = 21  Height = 15\n"
    "  end\n"
    "  object Bar: TScrollBar\n"
    "    Left = 35  Top = 10  Width = 200  Height = 15\n"
    "  end\n"
    "end\n";

// An edge at `measured / 12`, rounded half away from zero.
int Edge(int value, int measured) {
  // Dividing by 12.0 keeps the fraction, which an integer division would drop before lround could
  // see it.
  return static_cast<int>(std::lround(value * measured / 12.0));
}

TRect Scaled(TRect design, int measured) {
  // For Field at a measured height of 13, left 245 becomes 265 and right 281 becomes 304, so the
  // width is 39.
  const int left = Edge(design.Left, measured), top = Edge(design.Top, measured);
  return {left, top, Edge(design.Right(), measured) - left, Edge(design.Bottom(), measured) - top};
}

class FormScalingTest : public ::testing::Test {
 protected:
  // Resolution and measuring function are set on the shared backend and would otherwise carry over
  // into the next test.
  void SetUp() override { memory::MemoryBackend().Reset(); }
  void TearDown() override { memory::MemoryBackend().Reset(); }
};

TEST_F(FormScalingTest, FormsFollowTheScreenAndTheMeasuredTextHeight) {
  struct TCase {
    const char* Name;
    int ScreenPpi;
    std::optional<int> Measure;  // nullopt: the backend's default, |Font.Height|
    int FontHeight;              // after the build
    int Measured;                // the height of "0" the layout follows
  };
  const std::vector<TCase> cases = {
      {"same screen", 96, std::nullopt, -12, 12},
      {"text one pixel taller", 96, 13, -12, 13},
      {"text twice as tall", 96, 24, -12, 24},
      {"text shorter", 96, 11, -12, 11},
      {"denser screen", 120, std::nullopt, -15, 15},
      {"half as dense again", 144, std::nullopt, -18, 18},
      // The font follows the resolution; the layout only the measurement.
      {"denser screen, same text", 120, 12, -15, 12},
  };
  const TRect field{245, 7, 36, 20}, fixed{115, 81, 55, 20}, swatch{5, 33, 21, 15},
      bar{35, 10, 200, 15};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    memory::TMemoryBackend& backend = memory::MemoryBackend();
    // Besides restoring the defaults, this drops the previous case's measuring function, which
    // refers to a vector that no longer exists.
    backend.Reset();
    backend.PixelsPerInch = c.ScreenPpi;
    std::vector<int> measuredFonts;
    if (c.Measure) {
      // The vector is captured by reference, so it is declared before the form and outlives it;
      // the height is copied.
      backend.MeasureTextHeight = [&measuredFonts, height = *c.Measure](const TFont& font) {
        measuredFonts.push_back(font.Height);
        return height;
      };
    }
    TScaledForm form;
    form.Read(kScaledForm);

    EXPECT_EQ(form.Font().Height, c.FontHeight);
    // With the default measurement nothing was recorded, and the loop has nothing to check.
    for (int height : measuredFonts)
      EXPECT_EQ(height, c.FontHeight) << "measured before the font was scaled";
    TRect expectedField = Scaled(field, c.Measured);
    // Field is auto-sized, so its height is the measured text plus the fixed 8 pixels of frame,
    // while its position and width scale like the rest.
    expectedField.Height = field.Height - 12 + c.Measured;
    EXPECT_EQ(form.Field->BoundsRect(), expectedField);
    EXPECT_EQ(form.Fixed->BoundsRect(), Scaled(fixed, c.Measured));
    EXPECT_EQ(form.Swatch->BoundsRect(), Scaled(swatch, c.Measured));
    EXPECT_EQ(form.Bar->BoundsRect(), Scaled(bar, c.Measured));
    EXPECT_EQ(form.ClientWidth(), Edge(292, c.Measured));
    EXPECT_EQ(form.ClientHeight(), Edge(107, c.Measured));
    // The form now describes the screen it is on.
    EXPECT_EQ(form.PixelsPerInch(), c.ScreenPpi);
    // The form takes over the new values, which replace the 96 and 12 of the description.
    EXPECT_EQ(form.TextHeight(), c.Measured);

    // The native side is made with the final layout and font.
    auto* fieldPeer = dynamic_cast<memory::TMemoryEditPeer*>(form.Field->BasePeer());
    ASSERT_NE(fieldPeer, nullptr);
    EXPECT_EQ(fieldPeer->Bounds, expectedField);
    auto* formPeer = dynamic_cast<memory::TMemoryFormPeer*>(form.Peer());
    ASSERT_NE(formPeer, nullptr);
    EXPECT_EQ(formPeer->Font.Height, c.FontHeight);
    EXPECT_EQ(formPeer->Bounds.Width, form.ClientWidth());
  }
}

TEST_F(FormScalingTest, AnotherResolutionLaysTheFormOutAgainFromItsDescription) {
  // "0" one pixel taller than the font's height, so that scaling the layout
  // of one resolution into the next would round differently from scaling
  // the description.
  memory::TMemoryBackend& backend = memory::MemoryBackend();
  // The font heights -12, -15, -18 and -24 thus measure 13, 16, 19 and 25.
  backend.MeasureTextHeight = [](const TFont& font) { return std::abs(font.Height) + 1; };
  TScaledForm form;
  form.Read(kScaledForm);
  // This state is set by the program, not by the description, so laying the form out again from
  // the description must not reset it.
  form.Field->SetText("255");
  form.Field->SetSelStart(1);
  form.Bar->SetPosition(40);
  form.Bar->SetFocus();
  const TRect designField{245, 7, 36, 20}, fixed{115, 81, 55, 20}, swatch{5, 33, 21, 15},
      bar{35, 10, 200, 15};
  // The peers are fetched once and read after each step, so a change of resolution has to update
  // them in place and not make new ones.
  auto* formPeer = dynamic_cast<memory::TMemoryFormPeer*>(form.Peer());
  auto* fieldPeer = dynamic_cast<memory::TMemoryEditPeer*>(form.Field->BasePeer());
  ASSERT_NE(formPeer, nullptr);
  ASSERT_NE(fieldPeer, nullptr);
  const TRect place{form.Left(), form.Top(), 0, 0};

  struct TStep {
    int Ppi, FontHeight, Measured;
  };
  // Going from 120 to 96 shows the difference: Fixed's left edge of 115 is 153 at 16/12, and 153 *
  // 13 / 16 would give 124, while 115 * 13 / 12 gives 125. The last step returns to 96 from the
  // densest screen and must give the same layout as before.
  const std::vector<TStep> steps = {
      {144, -18, 19}, {120, -15, 16}, {96, -12, 13}, {192, -24, 25}, {96, -12, 13}};
  for (const TStep& step : steps) {
    SCOPED_TRACE(std::to_string(step.Ppi) + " dpi");
    form.ScreenResolutionChanged(step.Ppi);
    EXPECT_EQ(form.Font().Height, step.FontHeight);
    EXPECT_EQ(formPeer->Font.Height, step.FontHeight);
    TRect field = Scaled(designField, step.Measured);
    field.Height = designField.Height - 12 + step.Measured;
    EXPECT_EQ(form.Field->BoundsRect(), field);
    EXPECT_EQ(fieldPeer->Bounds, field);
    EXPECT_EQ(form.Fixed->BoundsRect(), Scaled(fixed, step.Measured));
    EXPECT_EQ(form.Swatch->BoundsRect(), Scaled(swatch, step.Measured));
    EXPECT_EQ(form.Bar->BoundsRect(), Scaled(bar, step.Measured));
    EXPECT_EQ(form.ClientWidth(), Edge(292, step.Measured));
    EXPECT_EQ(form.ClientHeight(), Edge(107, step.Measured));
    EXPECT_EQ(formPeer->Bounds.Width, form.ClientWidth());
    EXPECT_EQ(form.PixelsPerInch(), step.Ppi);
    EXPECT_EQ(form.TextHeight(), step.Measured);
    // The place, the texts, the caret, the positions and the focus stay.
    EXPECT_EQ(form.Left(), place.Left);
    EXPECT_EQ(form.Top(), place.Top);
    EXPECT_EQ(form.Field->Text(), "255");
    EXPECT_EQ(form.Field->SelStart(), 1);
    EXPECT_EQ(form.Bar->Position(), 40);
    EXPECT_TRUE(form.Bar->Focused());
  }

  // What the form would take elsewhere, without taking it.
  EXPECT_EQ(form.ClientRectAt(144), (TRect{0, 0, Edge(292, 19), Edge(107, 19)}));
  EXPECT_EQ(form.ClientWidth(), Edge(292, 13));
  EXPECT_EQ(form.Font().Height, -12);
}

TEST_F(FormScalingTest, ExtremeRatiosStayWithinWhatAWindowCanTake) {
  // A layout scaled far beyond the screen, or shrunk below the frame of a
  // field, is clamped rather than refused.
  memory::MemoryBackend().MeasureTextHeight = [](const TFont&) { return 2000; };
  TScaledForm huge;
  huge.Read(kScaledForm);
  // Unclamped, the width would be 292 * 2000 / 12, about 48667. Both edges of Field pass the limit
  // as well and end on the same coordinate, which leaves it no width.
  EXPECT_EQ(huge.ClientWidth(), kMaxCoordinate);
  EXPECT_EQ(huge.Field->BoundsRect().Left, kMaxCoordinate);
  EXPECT_EQ(huge.Field->Width(), 0);

  memory::MemoryBackend().MeasureTextHeight = [](const TFont&) { return 1; };
  TScaledForm tiny;
  tiny.Read(kScaledForm);
  // The frame's 8 pixels remain even when the text shrinks to 1, while the client width is scaled
  // in full: 292 / 12 rounds to 24.
  EXPECT_EQ(tiny.Field->Height(), 20 - 12 + 1);
  EXPECT_EQ(tiny.ClientWidth(), 24);
}

}  // namespace
