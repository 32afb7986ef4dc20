/*
 * Checks MoveInto, which shifts a frame by the least amount that brings it inside a work area and
 * never resizes it. Where the frame is too large to fit, its left and top edges win over its right
 * and bottom ones.
 */
#include "toolkit/Placement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PlacementTest, AFrameMovesInJustFarEnoughAndKeepsItsTopLeftCornerFirst) {
  struct TCase {
    const char* Name;
    TRect Frame;
    TRect WorkArea;
    TRect Expected;
  };
  const TRect screen{0, 0, 1024, 768};
  // In the 500 by 200 area the right edge, 233 + 318 = 551, moves left to 500, giving 182, and the
  // bottom, 259, moves up to 200, giving 59. A width of 634 would give 500 - 634 = -134, so the
  // left edge stops at 0. An empty work area leaves the frame alone.
  const std::vector<TCase> cases = {
      {"fits: stays", {233, 118, 318, 141}, screen, {233, 118, 318, 141}},
      {"fits to the last pixel", {233, 118, 791, 650}, screen, {233, 118, 791, 650}},
      {"one pixel too wide", {233, 118, 792, 141}, screen, {232, 118, 792, 141}},
      {"past the right and the bottom",
       {233, 118, 318, 141},
       {0, 0, 500, 200},
       {182, 59, 318, 141}},
      {"wider than the work area: the left edge shows",
       {233, 118, 634, 257},
       {0, 0, 500, 300},
       {0, 43, 634, 257}},
      {"larger both ways: the corner shows",
       {233, 118, 634, 257},
       {0, 0, 400, 200},
       {0, 0, 634, 257}},
      {"under a panel at the top", {233, 118, 318, 141}, {0, 150, 1024, 618}, {233, 150, 318, 141}},
      {"beside a panel at the left",
       {233, 118, 318, 141},
       {300, 0, 724, 768},
       {300, 118, 318, 141}},
      {"above a panel at the bottom", {233, 118, 318, 141}, {0, 0, 1024, 240}, {233, 99, 318, 141}},
      {"a second screen to the right",
       {233, 118, 318, 141},
       {1024, 0, 800, 600},
       {1024, 118, 318, 141}},
      {"a screen above and left of the first",
       {233, 118, 318, 141},
       {-1280, -1024, 1280, 1024},
       {-318, -141, 318, 141}},
      {"no work area known: as designed", {233, 118, 318, 141}, {0, 0, 0, 0}, {233, 118, 318, 141}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(MoveInto(c.Frame, c.WorkArea), c.Expected);
  }
}

}  // namespace
