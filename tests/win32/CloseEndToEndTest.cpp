// Closing huebrook.exe while one of the system's own loops runs inside it: a
// scroll bar tracking a held button, or a menu. The process must end with
// status 0 whatever loop is running when the close request arrives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MixerProcess.h"
#include "toolkit/win32/InputEvents.h"

namespace {

using e2e::TMixerProcess;

void SendMouse(DWORD flags) {
  INPUT input = win32::MouseInput(flags);
  SendInput(1, &input, sizeof input);
  Sleep(30);
}

// Whether ScrollBar2 goes past `position` on the held button alone.
bool AwaitGreenPast(TMixerProcess& app, int position) {
  const bool past = e2e::Await<bool>([&] { return app.Position(app.Bar(1)) > position; }, true);
  EXPECT_TRUE(past) << "ScrollBar2 stayed at " << app.Position(app.Bar(1));
  return past;
}

bool HoldThumbInADrag(TMixerProcess& app) {
  HWND bar = app.Bar(1);
  POINT at = e2e::OnBar(bar, e2e::ArrowWidth(bar) + GetSystemMetrics(SM_CXHTHUMB) / 2);
  e2e::MouseMove(at);
  e2e::MouseDown();
  at.x += 30;
  e2e::MouseMove(at);
  return AwaitGreenPast(app, 0);
}

bool HoldRightArrow(TMixerProcess& app) {
  e2e::MouseMove(e2e::OnBar(app.Bar(1), -e2e::ArrowWidth(app.Bar(1)) / 2));
  e2e::MouseDown();
  // Past one step: the arrow repeats, so the bar's own loop is running.
  return AwaitGreenPast(app, 2);
}

bool AwaitMenu(TMixerProcess& app) {
  const bool open = e2e::AwaitWindow(app.Info().dwProcessId, L"#32768") != nullptr;
  EXPECT_TRUE(open) << "no menu";
  return open;
}

bool OpenFieldMenu(TMixerProcess& app) {
  e2e::MouseMove(e2e::Middle(app.Field(0)));
  SendMouse(MOUSEEVENTF_RIGHTDOWN);
  SendMouse(MOUSEEVENTF_RIGHTUP);
  return AwaitMenu(app);
}

bool OpenFieldMenuByKey(TMixerProcess& app) {
  e2e::Keys({}, VK_TAB);
  if (app.AwaitFocus(app.Field(0)) != app.Field(0)) {
    ADD_FAILURE() << "Tab did not reach Edit1";
    return false;
  }
  e2e::Keys({VK_SHIFT}, VK_F10);
  return AwaitMenu(app);
}

bool OpenSystemMenu(TMixerProcess& app) {
  e2e::Keys({VK_MENU}, VK_SPACE);
  return AwaitMenu(app);
}

void AltF4(TMixerProcess& /*app*/) {
  e2e::Keys({VK_MENU}, VK_F4);
}

// What another program sends, as a task manager's End task does.
void CloseFromOutside(TMixerProcess& app) {
  PostMessageW(app.Form(), WM_CLOSE, 0, 0);
}

// The Close of the taskbar button's menu, which goes to the application
// window.
void CloseFromTaskbar(TMixerProcess& app) {
  PostMessageW(app.Owner(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

TEST(CloseEndToEnd, ClosingWhileASystemLoopRunsExitsZero) {
  struct TCase {
    const char* Name;
    std::function<bool(TMixerProcess&)> Hold;
    std::function<void(TMixerProcess&)> Close;
  };
  // Alt+F4 over a menu is typed through X, as a keyboard types it
  // (menu-alt-f4.sh): Wine takes the modifiers' state from X again when a
  // menu closes, and lets go of an Alt that SendInput gave, so that F4 then
  // comes alone.
  const std::vector<TCase> cases = {
      {"thumb dragged, Alt+F4", &HoldThumbInADrag, &AltF4},
      {"thumb dragged, WM_CLOSE from another process", &HoldThumbInADrag, &CloseFromOutside},
      {"thumb dragged, Close on the taskbar", &HoldThumbInADrag, &CloseFromTaskbar},
      {"arrow held, Alt+F4", &HoldRightArrow, &AltF4},
      {"arrow held, WM_CLOSE from another process", &HoldRightArrow, &CloseFromOutside},
      {"field's menu by the mouse, WM_CLOSE from another process", &OpenFieldMenu,
       &CloseFromOutside},
      {"field's menu by Shift+F10, WM_CLOSE from another process", &OpenFieldMenuByKey,
       &CloseFromOutside},
      {"system menu, WM_CLOSE from another process", &OpenSystemMenu, &CloseFromOutside},
      {"system menu, Close on the taskbar", &OpenSystemMenu, &CloseFromTaskbar},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TMixerProcess app(e2e::ProgramPath(HUEBROOK_EXE));
    ASSERT_TRUE(app.Ready());
    if (c.Hold(app)) {
      c.Close(app);
      // With the button still down: nothing waits for its release.
      EXPECT_EQ(app.AwaitExit(), 0);
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
  }
}

}  // namespace
