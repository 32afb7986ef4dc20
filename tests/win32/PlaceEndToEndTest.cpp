// Where huebrook.exe's window opens, seen from outside: the frame's outer
// top-left corner at the designed 233,118 where the whole frame fits in the
// work area of its monitor, else moved in just far enough, its top-left
// corner kept on the screen first. The test run plays it at 96 dpi, dpi.sh
// at 120, 144 and 192 on the same 1024 x 768 screen, where it fits, and
// again at 96 on a 500 x 300 screen and below a panel, where it does not
// (HUEBROOK_E2E_PLACE "moved").
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "MixerProcess.h"

namespace {

using e2e::TMixerProcess;

constexpr POINT kDesigned{233, 118};

bool ExpectMoved() {
  wchar_t value[16] = {};
  return GetEnvironmentVariableW(L"HUEBROOK_E2E_PLACE", value, 16) > 0 &&
         std::wstring(value) == L"moved";
}

// Where one edge of a frame `length` long goes along a work area from
// `start` to `end`: where it was designed, unless that puts the far edge
// outside; then just far enough in; the near edge inside before all.
long Placed(long designed, long length, long start, long end) {
  return std::max(std::min(designed, end - length), start);
}

TEST(Placement, TheFrameOpensAtItsDesignedPlaceOrMovedInJustFarEnough) {
  TMixerProcess app(e2e::ProgramPath(HUEBROOK_EXE));
  ASSERT_NE(app.Form(), nullptr);
  const RECT frame = e2e::WindowRect(app.Form());
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(app.Form(), MONITOR_DEFAULTTONEAREST), &monitor));
  const RECT& work = monitor.rcWork;
  const long width = frame.right - frame.left;
  const long height = frame.bottom - frame.top;
  std::cout << "place: work area " << work.left << "," << work.top << " to " << work.right << ","
            << work.bottom << ", frame " << frame.left << "," << frame.top << " " << width << " x "
            << height << "\n";

  if (ExpectMoved()) {
    EXPECT_FALSE(frame.left == kDesigned.x && frame.top == kDesigned.y)
        << "this screen cannot take the frame at its designed place";
  } else {
    EXPECT_EQ(frame.left, kDesigned.x);
    EXPECT_EQ(frame.top, kDesigned.y);
  }
  EXPECT_EQ(frame.left, Placed(kDesigned.x, width, work.left, work.right));
  EXPECT_EQ(frame.top, Placed(kDesigned.y, height, work.top, work.bottom));
  EXPECT_GE(frame.left, work.left);
  EXPECT_GE(frame.top, work.top);
  if (width <= work.right - work.left) {
    EXPECT_LE(frame.right, work.right);
  }
  if (height <= work.bottom - work.top) {
    EXPECT_LE(frame.bottom, work.bottom);
  }

  // Minimised and restored, it comes back to the same place.
  PostMessageW(app.Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(app.Form()) == FALSE; }, true));
  PostMessageW(app.Owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(app.Form()) != FALSE; }, true));
  const RECT restored = e2e::WindowRect(app.Form());
  EXPECT_EQ(restored.left, frame.left);
  EXPECT_EQ(restored.top, frame.top);

  PostMessageW(app.Form(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.AwaitExit(), 0);

  // Started minimised, it restores to that place too.
  TMixerProcess minimised(e2e::ProgramPath(HUEBROOK_EXE), L"", SW_SHOWMINNOACTIVE);
  ASSERT_NE(minimised.Form(), nullptr);
  ASSERT_TRUE(e2e::Await<bool>([&] { return IsIconic(minimised.Owner()) != FALSE; }, true));
  PostMessageW(minimised.Owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(minimised.Form()) != FALSE; }, true));
  EXPECT_EQ(e2e::WindowRect(minimised.Form()).left, frame.left);
  EXPECT_EQ(e2e::WindowRect(minimised.Form()).top, frame.top);
  PostMessageW(minimised.Form(), WM_CLOSE, 0, 0);
  EXPECT_EQ(minimised.AwaitExit(), 0);
}

}  // namespace
