// A new colour scheme while the window is open, as the system announces it:
// SetSysColors in this process, where Wine keeps the colours, with the real
// form built from the shipped description. Everything in system colours
// follows at once, shown or minimised; the markers and the swatch keep
// their exact colours.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "ColourScheme.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32Child.h"
#include "toolkit/win32/Win32FormPeer.h"
#include "ui/Unit1.h"

namespace {

HWND WindowOf(const TControl& control) {
  if (auto* child = dynamic_cast<win32::TWin32Child*>(control.BasePeer())) return child->Hwnd();
  return static_cast<win32::TWin32FormPeer*>(control.BasePeer())->Hwnd();
}

using scheme::Apply;
using scheme::Current;
using scheme::HighContrastBlack;
using scheme::PumpUntil;
using scheme::TScheme;

COLORREF PixelOf(HWND hwnd, int x, int y) {
  HDC dc = GetDC(hwnd);
  const COLORREF pixel = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return pixel;
}

// A pixel of a control's own client area, by fractions of its width and
// height.
COLORREF PixelAt(const TControl& control, double across, double down) {
  HWND hwnd = WindowOf(control);
  RECT client;
  GetClientRect(hwnd, &client);
  return PixelOf(hwnd, static_cast<int>(client.right * across),
                 static_cast<int>(client.bottom * down));
}

// Whether a field's text is drawn in `color`: some pixel of it is.
bool TextIn(const TEdit& field, COLORREF color) {
  HWND hwnd = WindowOf(field);
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  bool found = false;
  for (int y = 0; y < client.bottom && !found; ++y) {
    for (int x = 0; x < client.right && !found; ++x)
      found = GetPixel(dc, x, y) == color;
  }
  ReleaseDC(hwnd, dc);
  return found;
}

struct TLook {
  COLORREF Ground;
  COLORREF Field;
  COLORREF Readout;
  COLORREF Markers[3];
  COLORREF Swatch;
  bool operator==(const TLook&) const = default;
};

TLook LookNow() {
  return {PixelOf(WindowOf(*Form1), 1, 1),
          PixelAt(*Form1->Edit1, 0.9, 0.5),
          PixelAt(*Form1->Edit4, 0.95, 0.5),
          {PixelAt(*Form1->Label1, 0.5, 0.5), PixelAt(*Form1->Label2, 0.5, 0.5),
           PixelAt(*Form1->Label3, 0.5, 0.5)},
          PixelAt(*Form1->Label4, 0.5, 0.5)};
}

// What the window should show in the scheme of the moment.
TLook Expected() {
  return {GetSysColor(COLOR_BTNFACE),
          GetSysColor(COLOR_WINDOW),
          GetSysColor(COLOR_WINDOW),
          {RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 0, 255)},
          RGB(1, 2, 3)};
}

void ExpectLook(const TLook& shown, const TLook& expected) {
  EXPECT_EQ(shown.Ground, expected.Ground) << "the form's ground";
  EXPECT_EQ(shown.Field, expected.Field) << "a channel field's ground";
  EXPECT_EQ(shown.Readout, expected.Readout) << "a read-only readout's ground";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(shown.Markers[i], expected.Markers[i]) << "marker " << i + 1;
  EXPECT_EQ(shown.Swatch, expected.Swatch) << "the swatch";
  for (TEdit* field : {Form1->Edit1, Form1->Edit4}) {
    EXPECT_TRUE(TextIn(*field, GetSysColor(COLOR_WINDOWTEXT))) << field->Name() << "'s text";
  }
}

class SchemeSwitch : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    Form1->Show();
    // A swatch one step off black in each channel: only an exact fill
    // shows it.
    Form1->ScrollBar1->SetPosition(1);
    Form1->ScrollBar2->SetPosition(2);
    Form1->ScrollBar3->SetPosition(3);
    ASSERT_TRUE(PumpUntil([] { return LookNow() == Expected(); }));
  }
  void TearDown() override {
    Apply(startScheme_);
    // Restored, the application window may stand a pixel lower under Wine;
    // later tests in this process find it where it was made.
    HWND app = GetWindow(WindowOf(*Form1), GW_OWNER);
    SetWindowPos(app, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    application_.reset();
    Form1 = nullptr;
  }
  const TScheme startScheme_ = Current(HighContrastBlack());
  std::unique_ptr<TApplication> application_;
};

TEST_F(SchemeSwitch, TheWindowRepaintsInTheNewSchemeAtOnceAndBack) {
  const TLook light = LookNow();
  ASSERT_TRUE(Apply(HighContrastBlack()));
  ASSERT_NE(Expected(), light) << "the scheme changed nothing this test looks at";
  PumpUntil([] { return LookNow() == Expected(); });
  ExpectLook(LookNow(), Expected());

  ASSERT_TRUE(Apply(startScheme_));
  PumpUntil([] { return LookNow() == Expected(); });
  ExpectLook(LookNow(), Expected());
  EXPECT_EQ(LookNow(), light);
}

TEST_F(SchemeSwitch, AFormMinimisedMeanwhileComesBackInTheNewScheme) {
  HWND form = WindowOf(*Form1);
  HWND app = GetWindow(form, GW_OWNER);
  SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); }));
  ASSERT_TRUE(Apply(HighContrastBlack()));
  PumpUntil([] { return true; });
  SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) != FALSE; }));
  PumpUntil([] { return LookNow() == Expected(); });
  ExpectLook(LookNow(), Expected());
}

// Counts WM_SYSCOLORCHANGE as each window of this thread receives it.
struct TReceived {
  HWND Window = nullptr;
  int Count = 0;
};
TReceived received;

LRESULT CALLBACK CountSchemeChanges(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_SYSCOLORCHANGE && sent->hwnd == received.Window)
    ++received.Count;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(SchemeSwitch, TheNewsReachesEveryControlAndAHiddenFormThroughItsOwner) {
  // Windows announces a scheme to top-level windows that are shown or have
  // no owner: the application window, and not a form hidden by minimising.
  HWND form = WindowOf(*Form1);
  HWND app = GetWindow(form, GW_OWNER);
  HHOOK hook =
      SetWindowsHookExW(WH_CALLWNDPROC, &CountSchemeChanges, nullptr, GetCurrentThreadId());
  ASSERT_NE(hook, nullptr);
  struct TCase {
    const char* Name;
    HWND To;
    HWND Watched;
    bool Hidden;
    int Expected;
  };
  const TCase cases[] = {
      {"a field, from its form", form, WindowOf(*Form1->Edit1), false, 1},
      {"a scroll bar, from its form", form, WindowOf(*Form1->ScrollBar2), false, 1},
      {"a shown form, not again from its owner", app, form, false, 0},
      {"a hidden form, from its owner", app, form, true, 1},
      {"a field of a hidden form", app, WindowOf(*Form1->Edit3), true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Hidden) {
      SendMessageW(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      ASSERT_TRUE(PumpUntil([&] { return !IsWindowVisible(form); }));
    }
    received = {c.Watched, 0};
    SendMessageW(c.To, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(received.Count, c.Expected);
    if (c.Hidden) {
      SendMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0);
      ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form) != FALSE; }));
    }
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(SchemeSwitch, TheFieldsKeepTheirFontAndNoInnerMargins) {
  // The form's font is in a system colour, the text colour, and comes again
  // with a new scheme; a field given a font sets its margins from it.
  const auto fontOf = [](const TControl& c) { return SendMessageW(WindowOf(c), WM_GETFONT, 0, 0); };
  const LRESULT font = fontOf(*Form1->Edit1);
  ASSERT_TRUE(Apply(HighContrastBlack()));
  PumpUntil([] { return LookNow() == Expected(); });
  for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5}) {
    SCOPED_TRACE(field->Name());
    EXPECT_EQ(SendMessageW(WindowOf(*field), EM_GETMARGINS, 0, 0), 0);
    EXPECT_EQ(fontOf(*field), font);
  }
}

}  // namespace
