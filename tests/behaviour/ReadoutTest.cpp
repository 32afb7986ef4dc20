// The readouts for every kind of channel combination, set as the user sets
// them: by dragging the three thumbs.

#include "behaviour/MixerFixture.h"

namespace {

struct TReadoutCase {
  int Red, Green, Blue;
  const char* Hex;
  const char* Value;
  std::uint32_t Swatch;  // red in the low byte
};

const TReadoutCase kReadouts[] = {
    {0, 0, 0, "000000", "0", 0x000000},
    {255, 0, 0, "FF0000", "255", 0x0000FF},
    {0, 255, 0, "00FF00", "65280", 0x00FF00},
    {0, 0, 255, "0000FF", "16711680", 0xFF0000},
    {255, 128, 0, "FF8000", "33023", 0x0080FF},
    {255, 255, 255, "FFFFFF", "16777215", 0xFFFFFF},
    {10, 11, 12, "0A0B0C", "789258", 0x0C0B0A},
    {1, 2, 3, "010203", "197121", 0x030201},
    {171, 205, 239, "ABCDEF", "15715755", 0xEFCDAB},
};

}  // namespace

TEST_F(MixerTest, ReadoutsFollowTheChannels) {
  for (const TReadoutCase& c : kReadouts) {
    Mix(c.Red, c.Green, c.Blue);
    SCOPED_TRACE(testing::Message() << c.Red << ", " << c.Green << ", " << c.Blue);
    EXPECT_EQ(form_->Red, c.Red);
    EXPECT_EQ(form_->Green, c.Green);
    EXPECT_EQ(form_->Blue, c.Blue);
    EXPECT_EQ(robot_->ShownText(*form_->Edit4), c.Hex);
    EXPECT_EQ(robot_->ShownText(*form_->Edit5), c.Value);
    EXPECT_EQ(robot_->ShownColor(*form_->Label4), c.Swatch);
    EXPECT_EQ(form_->Label4->Color(), static_cast<TColor>(c.Swatch));
  }
}

TEST_F(MixerTest, UpdateColorReadsOnlyTheChannels) {
  // Channels set behind the controls' backs: the refresh shows them and
  // leaves the rows alone.
  form_->Red = 10;
  form_->Green = 11;
  form_->Blue = 12;
  form_->UpdateColor();
  EXPECT_EQ(robot_->ShownText(*form_->Edit4), "0A0B0C");
  EXPECT_EQ(robot_->ShownText(*form_->Edit5), "789258");
  EXPECT_EQ(robot_->ShownColor(*form_->Label4), 0x0C0B0Au);
  EXPECT_EQ(robot_->ShownText(Field(1)), "0");
  EXPECT_EQ(robot_->ShownPosition(Bar(1)), 0);
}
