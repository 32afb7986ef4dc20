// The shipped huebrook.exe, driven from this process by real input and read
// from outside, as the user and the system see it.
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "MixerProcess.h"
#include "toolkit/win32/Win32FontChoice.h"

namespace {

using e2e::TMixerProcess;

// The program as built, under its own name; tests that need another file name copy it first.
std::wstring Mixer() {
  return e2e::ProgramPath(HUEBROOK_EXE);
}

// The height of "0" in the window's font on this screen, measured the way
// the program measures it, in the face the program picks; the design is
// for 12.
int MeasuredTextHeight() {
  HDC screen = GetDC(nullptr);
  TFont asked;
  asked.Name = "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
  asked.Charset = TFontCharset::ShiftJis;
  // The resolution scales the design's 12 pixels: -12 at 96 dpi, -18 at 144. In GDI a negative
  // height asks for the height of the characters, without the internal leading.
  asked.Height = MulDiv(-12, GetDeviceCaps(screen, LOGPIXELSY), 96);
  HFONT font = win32::CreateNativeFont(asked);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE extent{};
  GetTextExtentPoint32W(screen, L"0", 1, &extent);
  // The font has to leave the device context before it is deleted, since GDI does not free an
  // object that is still selected.
  SelectObject(screen, old);
  DeleteObject(font);
  ReleaseDC(nullptr, screen);
  return extent.cy;
}

// MulDiv rounds to the nearest pixel. With a "0" 15 pixels high, the designed width of 292 becomes
// 292 * 15 / 12 = 365.
int Scaled(int designed) {
  return MulDiv(designed, MeasuredTextHeight(), 12);
}

// The first selected position and the one after the last; equal numbers mean a bare caret.
// EM_GETSEL is a system message, so Windows carries the two results across the process boundary
// and pointers to locals work here.
std::pair<DWORD, DWORD> Selection(HWND field) {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// Keeps no state between tests: a test starts its own process and ends it. ExpectMixed is the
// common check that all the views of the colour agree after a step.
class EndToEnd : public ::testing::Test {
 protected:
  // The readouts and every row, as the window shows them.
  void ExpectMixed(TMixerProcess& app, int red, int green, int blue) {
    // The program handles input in its own time, so the expected value is given to the wait first
    // and then compared with what the wait returned. The call therefore also lets one step settle
    // before the next begins.
    const int channels[] = {red, green, blue};
    for (int row = 0; row < 3; ++row) {
      SCOPED_TRACE("row " + std::to_string(row + 1));
      EXPECT_EQ(app.AwaitText(app.Field(row), std::to_wstring(channels[row])),
                std::to_wstring(channels[row]));
      EXPECT_EQ(app.AwaitPosition(app.Bar(row), channels[row]), channels[row]);
    }
    wchar_t hex[8];
    // Six digits and the terminator fit in the buffer as long as the channels stay within 0 to
    // 255. Red comes first here: 255, 128, 0 reads "FF8000".
    swprintf(hex, 8, L"%02X%02X%02X", red, green, blue);
    EXPECT_EQ(app.AwaitText(app.Hex(), hex), hex);
    // The number has red in its lowest byte, the reverse of the hex text: 255, 128, 0 gives 128 *
    // 256 + 255 = 33023. This is also how a COLORREF is packed.
    const std::wstring value = std::to_wstring(blue * 65536 + green * 256 + red);
    EXPECT_EQ(app.AwaitText(app.Value(), value), value);
    const COLORREF color = RGB(red, green, blue);
    EXPECT_EQ(app.AwaitColor(app.Swatch(), color), color);
  }
};

// The command line holds a switch, a number and a quoted text with a space; none may alter the
// title, the place or the starting colour of 0, 0, 0.
TEST_F(EndToEnd, StartsAsDesignedIgnoringItsArgumentsAndAltF4ExitsZero) {
  TMixerProcess app(Mixer(), L"--help /s 255 \"x y\"");
  ASSERT_TRUE(app.Shown());
  HWND form = app.Form();

  EXPECT_EQ(e2e::Text(form), L"Huebrook");
  const RECT outer = e2e::WindowRect(form);
  // The place is in plain screen pixels and, unlike the client size below, does not follow the
  // text height.
  EXPECT_EQ(outer.left, 233);
  EXPECT_EQ(outer.top, 118);
  RECT client{};
  GetClientRect(form, &client);
  EXPECT_EQ(client.right, Scaled(292)) << "text height " << MeasuredTextHeight();
  EXPECT_EQ(client.bottom, Scaled(108)) << "text height " << MeasuredTextHeight();
  const auto style = static_cast<DWORD>(GetWindowLongW(form, GWL_STYLE));
  // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so the masked style is compared with the
  // whole mask; a test for non-zero would pass on one bit alone.
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX),
            WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  EXPECT_EQ(style & (WS_MAXIMIZEBOX | WS_THICKFRAME), 0u) << "neither maximised nor resized";

  // The hidden application window owns it and carries the title.
  HWND owner = app.Owner();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(e2e::Text(owner), L"huebrook");
  const RECT ownerRect = e2e::WindowRect(owner);
  EXPECT_EQ(ownerRect.right - ownerRect.left, 0);

  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("row " + std::to_string(row + 1));
    // -1 is neither of the expected bounds, so a call that wrote nothing would fail both checks.
    int min = -1;
    int max = -1;
    GetScrollRange(app.Bar(row), SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    EXPECT_EQ(max, 255);
    const auto fieldStyle = static_cast<DWORD>(GetWindowLongW(app.Field(row), GWL_STYLE));
    EXPECT_EQ(fieldStyle & ES_READONLY, 0u);
    EXPECT_NE(GetWindowLongW(app.Field(row), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // Three characters are enough for 255 but also let 256 to 999 be typed; the cap on the value
    // is a separate rule, tested in TypingAndTabbingMixAColour.
    EXPECT_EQ(SendMessageW(app.Field(row), EM_GETLIMITTEXT, 0, 0), 3);
  }
  for (HWND readout : {app.Hex(), app.Value()}) {
    const auto readoutStyle = static_cast<DWORD>(GetWindowLongW(readout, GWL_STYLE));
    EXPECT_NE(readoutStyle & ES_READONLY, 0u);
    EXPECT_EQ(readoutStyle & WS_TABSTOP, 0u);
    // The ordinary field background, not a greyed one.
    EXPECT_EQ(app.AwaitGround(readout, GetSysColor(COLOR_WINDOW) & 0xFFFFFF),
              GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
  }
  ExpectMixed(app, 0, 0, 0);
  EXPECT_EQ(app.AwaitColor(app.Marker(0), RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(app.AwaitColor(app.Marker(1), RGB(0, 128, 0)), RGB(0, 128, 0));
  EXPECT_EQ(app.AwaitColor(app.Marker(2), RGB(0, 0, 255)), RGB(0, 0, 255));
  // The focus begins on the first bar. The tests that press Tab count on this: their first Tab
  // lands in Edit1.
  EXPECT_EQ(app.AwaitFocus(app.Bar(0)), app.Bar(0));

  // Typed keys go to the foreground window, so the form has to be there before Alt+F4 is sent.
  app.Activate();
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST_F(EndToEnd, AssistiveTechnologyFindsEveryControlByItsNameAndRole) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Shown());
  struct TCase {
    const char* Control;
    HWND Hwnd;
    const wchar_t* Name;
    long Role;
  };
  // A row's bar and its field share a name, so a name alone is ambiguous and the role has to tell
  // them apart.
  const TCase cases[] = {
      {"ScrollBar1", app.Bar(0), L"Red", ROLE_SYSTEM_SCROLLBAR},
      {"Edit1", app.Field(0), L"Red", ROLE_SYSTEM_TEXT},
      {"ScrollBar2", app.Bar(1), L"Green", ROLE_SYSTEM_SCROLLBAR},
      {"Edit2", app.Field(1), L"Green", ROLE_SYSTEM_TEXT},
      {"ScrollBar3", app.Bar(2), L"Blue", ROLE_SYSTEM_SCROLLBAR},
      {"Edit3", app.Field(2), L"Blue", ROLE_SYSTEM_TEXT},
      {"Label4", app.Swatch(), L"Colour", ROLE_SYSTEM_GRAPHIC},
      {"Edit4", app.Hex(), L"Hex code", ROLE_SYSTEM_TEXT},
      {"Edit5", app.Value(), L"Colour value", ROLE_SYSTEM_TEXT},
  };
  // The children are read once, and the cases then search these results, so they all judge the
  // same state of the window.
  std::vector<std::pair<HWND, e2e::TAccessible>> children;
  for (HWND child = GetWindow(app.Form(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    children.emplace_back(child, e2e::ReadAccessible(child));
  }
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Control);
    // Collecting the matches catches three faults in one comparison: no control with this name and
    // role, a second one that has both, or the wrong window.
    std::vector<HWND> found;
    for (const auto& [child, read] : children) {
      if (read.Name == c.Name && read.Role == c.Role) found.push_back(child);
    }
    EXPECT_EQ(found, std::vector<HWND>{c.Hwnd});
    // The name is not the window's text, which a field or a label shows.
    EXPECT_NE(e2e::Text(c.Hwnd), c.Name);
  }
  // The rest of what is read is the system's, as for any field.
  EXPECT_EQ(e2e::ReadAccessible(app.Hex()).Value, L"000000");
  // The markers are mere decoration: with neither name nor text, a screen reader has nothing to
  // announce that the bar and field do not already say.
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE("marker " + std::to_string(row + 1));
    EXPECT_EQ(e2e::ReadAccessible(app.Marker(row)).Name, L"");
    EXPECT_EQ(e2e::Text(app.Marker(row)), L"");
  }
  EXPECT_EQ(e2e::Text(app.Swatch()), L"") << "a solid fill, no text";
  EXPECT_EQ(app.AwaitColor(app.Swatch(), RGB(0, 0, 0)), RGB(0, 0, 0));
  EXPECT_EQ(app.CloseByMessage(), 0);
}

TEST_F(EndToEnd, TypingAndTabbingMixAColour) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());

  // Tab selects the whole field, so typing replaces the number.
  e2e::Keys({}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0));
  // The field holds "0", so a selection from 0 to 1 is its whole text.
  EXPECT_EQ(Selection(app.Field(0)), (std::pair<DWORD, DWORD>{0, 1}));
  e2e::Type(L"255");
  // Two Tabs, because ScrollBar2 stands between Edit1 and Edit2 in the tab order.
  e2e::Keys({}, VK_TAB);
  e2e::Keys({}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(1)), app.Field(1));
  e2e::Type(L"128");
  ExpectMixed(app, 255, 128, 0);

  // A fourth character is refused; a letter is dropped and the caret stays.
  e2e::Keys({}, VK_END);
  // End has dropped any selection, so the "7" would be a fourth character. Over a selection it
  // would replace text and the limit would not be tried.
  e2e::Type(L"7");
  // With the caret at the start, a letter that was dropped but still moved the caret would show as
  // 1 in the selection below.
  e2e::Keys({}, VK_HOME);
  e2e::Type(L"x");
  EXPECT_EQ(app.AwaitText(app.Field(1), L"128"), L"128");
  EXPECT_EQ(Selection(app.Field(1)), (std::pair<DWORD, DWORD>{0, 0}));
  // Over the cap: "300" becomes "255".
  e2e::Keys({VK_SHIFT}, VK_TAB);
  e2e::Keys({VK_SHIFT}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0));
  e2e::Type(L"30");
  // Tabbing in selected the old number, so "30" replaced it and this digit makes 300, past the
  // range. The mix expected next equals the one before, so red has to come back to 255 from 30.
  e2e::Type(L"0");
  ExpectMixed(app, 255, 128, 0);
  // Typing into a readout changes nothing.
  e2e::Click(e2e::Middle(app.Hex()));
  ASSERT_EQ(app.AwaitFocus(app.Hex()), app.Hex());
  e2e::Type(L"12");
  // Backspace as well as digits: the readout must refuse deletion too, not just new characters.
  e2e::Keys({}, VK_BACK);
  ExpectMixed(app, 255, 128, 0);

  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST_F(EndToEnd, TabWalksTheStopsBothWaysAndReadoutsLeadBackIntoThem) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  // The stops in order from ScrollBar1, which has the focus at the start and so comes last,
  // closing the circle. Edit4 and Edit5 are absent, being no tab stops.
  const std::vector<HWND> forward = {app.Field(0), app.Bar(1),   app.Field(1),
                                     app.Bar(2),   app.Field(2), app.Bar(0)};
  for (std::size_t i = 0; i < forward.size(); ++i) {
    SCOPED_TRACE("Tab " + std::to_string(i + 1));
    e2e::Keys({}, VK_TAB);
    EXPECT_EQ(app.AwaitFocus(forward[i]), forward[i]);
  }
  // The first loop ended on the last entry, so stepping back begins from there: Edit3 comes first
  // and Edit1 last. The unsigned index stops at 1, as the body reads entry i - 1.
  for (std::size_t i = forward.size() - 1; i > 0; --i) {
    SCOPED_TRACE("Shift+Tab to stop " + std::to_string(i));
    e2e::Keys({VK_SHIFT}, VK_TAB);
    EXPECT_EQ(app.AwaitFocus(forward[i - 1]), forward[i - 1]);
  }
  struct TCase {
    HWND Clicked;
    bool Shift;
    HWND Next;
  };
  // The readouts come after Edit3 in the order: Tab from either wraps to the first bar, while
  // Shift+Tab goes back to Edit3.
  const TCase cases[] = {{app.Hex(), false, app.Bar(0)},
                         {app.Value(), false, app.Bar(0)},
                         {app.Hex(), true, app.Field(2)}};
  for (const TCase& c : cases) {
    e2e::Click(e2e::Middle(c.Clicked));
    ASSERT_EQ(app.AwaitFocus(c.Clicked), c.Clicked);
    // A click places the caret; it selects nothing.
    const auto [start, end] = Selection(c.Clicked);
    EXPECT_EQ(start, end);
    if (c.Shift) {
      e2e::Keys({VK_SHIFT}, VK_TAB);
    } else {
      e2e::Keys({}, VK_TAB);
    }
    EXPECT_EQ(app.AwaitFocus(c.Next), c.Next);
  }
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST_F(EndToEnd, ScrollBarArrowsTrackAndKeysStepTheRow) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  HWND bar = app.Bar(1);
  const int arrow = e2e::ArrowWidth(bar);
  struct TStep {
    const char* Name;
    std::function<void()> Act;
    int Green;
  };
  // The steps build on one another and their order matters. A line is 1 and a page 16: 0 + 1 = 1,
  // 1 + 16 = 17, 17 - 1 = 16, and from the end 255 - 16 = 239. A negative offset to OnBar counts
  // from the bar's right end. The track clicks land next to an arrow, on the side away from where
  // the thumb then stands.
  const std::vector<TStep> steps = {
      {"right arrow", [&] { e2e::Click(e2e::OnBar(bar, -arrow / 2)); }, 1},
      {"track right of the thumb", [&] { e2e::Click(e2e::OnBar(bar, -arrow * 2)); }, 17},
      {"left arrow", [&] { e2e::Click(e2e::OnBar(bar, arrow / 2)); }, 16},
      {"End", [] { e2e::Keys({}, VK_END); }, 255},
      {"Page Down at the end", [] { e2e::Keys({}, VK_NEXT); }, 255},
      {"Page Up", [] { e2e::Keys({}, VK_PRIOR); }, 239},
      {"Left", [] { e2e::Keys({}, VK_LEFT); }, 238},
      {"Down", [] { e2e::Keys({}, VK_DOWN); }, 239},
      {"track left of the thumb", [&] { e2e::Click(e2e::OnBar(bar, arrow + 2)); }, 223},
      {"Home", [] { e2e::Keys({}, VK_HOME); }, 0},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Act();
    ExpectMixed(app, 0, step.Green, 0);
    // The clicks must leave the focus on the bar, or the key steps that follow would go to another
    // control.
    EXPECT_EQ(app.AwaitFocus(bar), bar);
  }
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST_F(EndToEnd, DraggingTheThumbUpdatesEverythingBeforeTheRelease) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  HWND bar = app.Bar(1);
  const int arrow = e2e::ArrowWidth(bar);
  const int thumb = GetSystemMetrics(SM_CXHTHUMB);
  // The middle of the thumb at position 0, where it lies right against the left arrow. Pressing
  // beside it would page the bar instead of starting a drag.
  POINT at = e2e::OnBar(bar, arrow + thumb / 2);
  e2e::MouseMove(at);
  e2e::MouseDown();
  int last = 0;
  for (int step = 0; step < 5; ++step) {
    SCOPED_TRACE("step " + std::to_string(step + 1));
    at.x += 20;
    e2e::MouseMove(at);
    // The button is still down: the row follows every position reported.
    ASSERT_TRUE(e2e::Await<bool>(
        [&] {
          // Both halves are needed: the bar may have moved before Edit2 is rewritten, and Edit2
          // agrees with the old position before the bar moves. Comparing with `last` demands
          // progress at each step.
          const int p = app.Position(bar);
          return p > last && e2e::Text(app.Field(1)) == std::to_wstring(p);
        },
        true))
        << "ScrollBar2 at " << app.Position(bar) << ", before at " << last;
    const int green = app.Position(bar);
    ExpectMixed(app, 0, green, 0);
    last = green;
  }
  // To the end of the track (a pointer far off the bar puts the thumb back).
  at.x = e2e::WindowRect(bar).right - arrow - thumb / 2;
  e2e::MouseMove(at);
  // Checked before the release, so the end of the range must be reached by the drag itself; the
  // full check after the release shows that letting go changes nothing.
  EXPECT_EQ(app.AwaitPosition(bar, 255), 255);
  e2e::MouseUp();
  ExpectMixed(app, 0, 255, 0);

  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST_F(EndToEnd, EveryWayOfClosingExitsZero) {
  struct TCase {
    const char* Name;
    std::function<void(TMixerProcess&)> Close;
  };
  const TCase cases[] = {
      {"Alt+F4", [](TMixerProcess&) { e2e::Keys({VK_MENU}, VK_F4); }},
      {"system menu, Close",
       [](TMixerProcess& app) {
         e2e::Keys({VK_MENU}, VK_SPACE);
         // The letter must not be typed before the menu is up, or it would go to the focused
         // control. A failed ASSERT leaves just this lambda; the test then goes on to wait for an
         // exit status.
         ASSERT_NE(e2e::AwaitWindow(app.Info().dwProcessId, L"#32768"), nullptr);
         e2e::Type(L"c");
       }},
      // What the window manager's close button makes Wine send; the button
      // itself is clicked through X by close-button.sh.
      {"close request of the window manager",
       [](TMixerProcess& app) { PostMessageW(app.Form(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A process for each way, since a successful close ends it.
    TMixerProcess app(Mixer());
    ASSERT_TRUE(app.Ready());
    c.Close(app);
    EXPECT_EQ(app.AwaitExit(), 0);
  }
}

TEST_F(EndToEnd, TheTitleComesFromTheProgramsFileName) {
  struct TCase {
    const wchar_t* FileName;
    const wchar_t* Title;
  };
  // The title is the file name up to its first dot, so "hue.mix" loses its second part as well. In
  // "MIXER" the letters after the first turn to lower case.
  const TCase cases[] = {{L"MIXER.EXE", L"Mixer"}, {L"hue.mix.exe", L"hue"}};
  for (const TCase& c : cases) {
    TMixerProcess app(e2e::CopyAs(Mixer(), c.FileName));
    ASSERT_TRUE(app.Shown());
    EXPECT_EQ(e2e::Text(app.Owner()), c.Title);
    // The form's caption is its own and stays the same whatever the file is called.
    EXPECT_EQ(e2e::Text(app.Form()), L"Huebrook");
    EXPECT_EQ(app.CloseByMessage(), 0);
  }
}

TEST_F(EndToEnd, MinimisingHidesTheWindowAndRestoringBringsItBackInPlace) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  // Moves the focus off the stop it starts on, so that a restore which merely focused the first
  // control would be noticed at the end.
  e2e::Keys({}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0));

  // The system menu's Minimise.
  e2e::Keys({VK_MENU}, VK_SPACE);
  ASSERT_NE(e2e::AwaitWindow(app.Info().dwProcessId, L"#32768"), nullptr);
  e2e::Type(L"n");
  // It is the application window that becomes an icon, while the form is hidden. Both are awaited,
  // as the menu command runs in the other process.
  EXPECT_TRUE(e2e::Await<bool>([&] { return IsIconic(app.Owner()) != 0; }, true));
  EXPECT_FALSE(e2e::Await<bool>([&] { return IsWindowVisible(app.Form()) != 0; }, false));

  // The taskbar button restores the application window.
  PostMessageW(app.Owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(app.Form()) != 0; }, true));
  EXPECT_FALSE(IsIconic(app.Owner()));
  EXPECT_EQ(e2e::WindowRect(app.Form()).left, 233);
  EXPECT_EQ(e2e::WindowRect(app.Form()).top, 118);
  EXPECT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0)) << "the focus comes back where it was";

  EXPECT_EQ(app.CloseByMessage(), 0);
}

TEST_F(EndToEnd, StartedMinimisedItShowsMinimisedAndRestoresToItsPlace) {
  // The show states a shortcut set to run minimised and other launchers pass.
  struct TCase {
    const char* Name;
    int Show;
  };
  const TCase cases[] = {{"SW_SHOWMINNOACTIVE", SW_SHOWMINNOACTIVE},
                         {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED},
                         {"SW_MINIMIZE", SW_MINIMIZE}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The show state is handed over when the process starts, so the form has not been on the
    // screen before the restore below.
    TMixerProcess app(Mixer(), L"", c.Show);
    ASSERT_TRUE(app.Shown());
    HWND owner = app.Owner();
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(e2e::Await<bool>([&] { return IsIconic(owner) != 0; }, true));
    EXPECT_FALSE(IsWindowVisible(app.Form()));

    PostMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(app.Form()) != 0; }, true));
    EXPECT_FALSE(IsIconic(owner));
    EXPECT_EQ(e2e::WindowRect(app.Form()).left, 233);
    EXPECT_EQ(e2e::WindowRect(app.Form()).top, 118);
    // Nothing has moved the focus yet, so restoring must give it to the first stop, as an ordinary
    // start does.
    EXPECT_EQ(app.AwaitFocus(app.Bar(0)), app.Bar(0));

    EXPECT_EQ(app.CloseByMessage(), 0);
  }
}

TEST_F(EndToEnd, ADamagedDescriptionIsReportedAndExitsOne) {
  // What comes up here is a message box and no form, so the test starts the process directly,
  // waits for it and closes both handles itself.
  PROCESS_INFORMATION info{};
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  const std::wstring program = e2e::CopyAs(e2e::ProgramPath(HUEBROOK_DAMAGED_EXE), L"MIXER.EXE");
  // CreateProcessW may write into its command line, so it gets a string of its own. The quotes
  // keep a path with spaces in one piece.
  std::wstring commandLine = L"\"" + program + L"\"";
  ASSERT_TRUE(CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                             nullptr, nullptr, &startup, &info));

  // #32770 is the system's class for dialogs, message boxes among them.
  HWND box = e2e::AwaitWindow(info.dwProcessId, L"#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(e2e::Text(box), L"Mixer");
  HWND owner = GetWindow(box, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(e2e::ClassOf(owner), L"HuebrookApplication");
  EXPECT_EQ(e2e::Text(owner), L"Mixer");
  // Looked for once the box is up, so a form created before the error was reported would be found.
  EXPECT_EQ(e2e::AwaitWindow(info.dwProcessId, L"HuebrookForm", 0), nullptr)
      << "nothing half shown";
  std::vector<std::wstring> buttons;
  std::wstring message;
  bool icon = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = e2e::ClassOf(child);
    if (kind == L"Button") buttons.push_back(e2e::Text(child));
    // The icon and the message are both Static controls. The one with text is taken as the
    // message, and the one that answers STM_GETICON proves the icon.
    if (kind == L"Static" && !e2e::Text(child).empty()) message = e2e::Text(child);
    if (kind == L"Static" && SendMessageW(child, STM_GETICON, 0, 0) != 0) icon = true;
  }
  EXPECT_EQ(message,
            L"TFORM1, line 2, column 13: unterminated string: expected \"'\" before end of text.");
  EXPECT_EQ(buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_TRUE(icon) << "the error icon";

  SetForegroundWindow(box);
  // Return goes to the foreground window, so the key waits until the box is there.
  ASSERT_EQ(e2e::Await<HWND>([] { return GetForegroundWindow(); }, box), box);
  e2e::Keys({}, VK_RETURN);
  // The status is read after the process has ended; for a running one GetExitCodeProcess would
  // give STILL_ACTIVE instead.
  ASSERT_EQ(WaitForSingleObject(info.hProcess, e2e::kPatienceMs), WAIT_OBJECT_0);
  DWORD status = 0;
  GetExitCodeProcess(info.hProcess, &status);
  EXPECT_EQ(status, 1u);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
}

}  // namespace
