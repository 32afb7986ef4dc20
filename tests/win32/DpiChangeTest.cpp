// The form moved to a monitor of another resolution, in this process: the
// messages Windows sends then (WM_GETDPISCALEDSIZE, WM_DPICHANGED) are sent
// here as Windows sends them, since Wine sends neither, and the window is
// laid out again by its rule at the new resolution and back, with nothing
// else changed.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "Measure.h"
#include "toolkit/Application.h"
#include "toolkit/win32/Win32Child.h"
#include "toolkit/win32/Win32Dpi.h"
#include "toolkit/win32/Win32FormPeer.h"
#include "ui/Unit1.h"

namespace {

using measure::CharX;
using measure::Extent;
using measure::InClient;

HWND WindowOf(const TControl& control) {
  if (auto* child = dynamic_cast<win32::TWin32Child*>(control.BasePeer())) return child->Hwnd();
  return static_cast<win32::TWin32FormPeer*>(control.BasePeer())->Hwnd();
}

HFONT FontOf(HWND hwnd) {
  return reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
}

int FontHeight(HWND hwnd) {
  HFONT font = FontOf(hwnd);
  LOGFONTW logical{};
  if (font == nullptr || GetObjectW(font, sizeof logical, &logical) == 0) return 0;
  return logical.lfHeight;
}

std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

struct TDesigned {
  const char* Name;
  TControl* Control;
  RECT Rect;  // left, top, right, bottom at a text height of 12
  bool Field;
};

// What the user sees and has done, which a new resolution must not touch.
struct TState {
  std::vector<std::wstring> Texts;
  std::vector<int> Positions;
  HWND Focus = nullptr;
  DWORD SelStart = 0;
  DWORD SelEnd = 0;
  bool operator==(const TState&) const = default;
};

class DpiChange : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    Form1->Show();
    form_ = WindowOf(*Form1);
  }
  void TearDown() override {
    application_.reset();
    Form1 = nullptr;
  }

  std::vector<TDesigned> Designed() const {
    return {{"Label1", Form1->Label1, {5, 10, 25, 25}, false},
            {"ScrollBar1", Form1->ScrollBar1, {35, 10, 235, 25}, false},
            {"Edit1", Form1->Edit1, {245, 7, 281, 27}, true},
            {"Label2", Form1->Label2, {5, 33, 25, 48}, false},
            {"ScrollBar2", Form1->ScrollBar2, {35, 33, 235, 48}, false},
            {"Edit2", Form1->Edit2, {245, 30, 281, 50}, true},
            {"Label3", Form1->Label3, {5, 56, 25, 71}, false},
            {"ScrollBar3", Form1->ScrollBar3, {35, 56, 235, 71}, false},
            {"Edit3", Form1->Edit3, {245, 53, 281, 73}, true},
            {"Label4", Form1->Label4, {5, 80, 105, 100}, false},
            {"Edit4", Form1->Edit4, {115, 80, 170, 100}, true},
            {"Edit5", Form1->Edit5, {180, 80, 235, 100}, true}};
  }

  TState State() const {
    TState state;
    for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5})
      state.Texts.push_back(TextOf(WindowOf(*field)));
    for (TScrollBar* bar : {Form1->ScrollBar1, Form1->ScrollBar2, Form1->ScrollBar3})
      state.Positions.push_back(GetScrollPos(WindowOf(*bar), SB_CTL));
    state.Focus = GetFocus();
    SendMessageW(WindowOf(*Form1->Edit1), EM_GETSEL, reinterpret_cast<WPARAM>(&state.SelStart),
                 reinterpret_cast<LPARAM>(&state.SelEnd));
    return state;
  }

  // Every rectangle as the rule puts it for a font of -12 * dpi / 96 whose
  // "0" is measured at `text` pixels high, and each readout showing its
  // whole text.
  void ExpectLaidOutFor(int dpi) {
    const int fontHeight = MulDiv(-12, dpi, 96);
    EXPECT_EQ(FontHeight(form_), fontHeight);
    const int text = Extent(FontOf(form_), L"0").cy;
    auto scaled = [text](int designed) { return MulDiv(designed, text, 12); };
    RECT client{};
    GetClientRect(form_, &client);
    EXPECT_EQ(client.right, scaled(292));
    EXPECT_EQ(client.bottom, scaled(108));
    for (const TDesigned& c : Designed()) {
      SCOPED_TRACE(c.Name);
      HWND hwnd = WindowOf(*c.Control);
      const RECT r = InClient(form_, hwnd);
      EXPECT_EQ(r.left, scaled(c.Rect.left));
      EXPECT_EQ(r.top, scaled(c.Rect.top));
      EXPECT_EQ(r.right, scaled(c.Rect.right));
      EXPECT_EQ(r.bottom - r.top, c.Field ? 20 - 12 + text : scaled(c.Rect.bottom) - r.top);
      if (!c.Field) continue;
      EXPECT_EQ(FontHeight(hwnd), fontHeight);
      EXPECT_EQ(SendMessageW(hwnd, EM_GETMARGINS, 0, 0), 0) << "no inner margins";
      // The whole text inside the field, from its first character.
      const std::wstring shown = TextOf(hwnd);
      ASSERT_FALSE(shown.empty());
      RECT inside{};
      GetClientRect(hwnd, &inside);
      const int last = static_cast<int>(shown.size()) - 1;
      EXPECT_GE(CharX(hwnd, 0), 0) << "the first character shows";
      EXPECT_LE(
          CharX(hwnd, last) + Extent(FontOf(hwnd), shown.substr(static_cast<std::size_t>(last))).cx,
          inside.right)
          << "the last character ends inside the field";
    }
  }

  std::unique_ptr<TApplication> application_;
  HWND form_ = nullptr;
};

TEST_F(DpiChange, TheFormIsLaidOutByItsRuleAtTheNewResolutionAndBackWithNothingElseChanged) {
  HDC screen = GetDC(nullptr);
  const int start = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  // The readouts at their longest texts, a field with a selection and the
  // focus in it.
  Form1->ScrollBar1->SetPosition(255);
  Form1->ScrollBar2->SetPosition(255);
  Form1->ScrollBar3->SetPosition(255);
  ASSERT_EQ(Form1->Edit5->Text(), "16777215");
  SetFocus(WindowOf(*Form1->Edit1));
  SendMessageW(WindowOf(*Form1->Edit1), EM_SETSEL, 1, 2);
  const TState before = State();
  ASSERT_EQ(before.Focus, WindowOf(*Form1->Edit1));
  ExpectLaidOutFor(start);
  std::vector<RECT> designedRects;
  for (const TDesigned& c : Designed())
    designedRects.push_back(InClient(form_, WindowOf(*c.Control)));

  const DWORD style = static_cast<DWORD>(GetWindowLongW(form_, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(GetWindowLongW(form_, GWL_EXSTYLE));
  for (const int dpi : {start * 3 / 2, start}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    // Windows asks the size the window takes there, then moves it to the
    // other monitor with a rectangle of that size.
    SIZE size{};
    ASSERT_NE(SendMessageW(form_, win32::kGetDpiScaledSize, static_cast<WPARAM>(MAKELONG(dpi, dpi)),
                           reinterpret_cast<LPARAM>(&size)),
              0);
    RECT outer{};
    GetWindowRect(form_, &outer);
    const RECT suggested{outer.left + 40, outer.top + 30, outer.left + 40 + size.cx,
                         outer.top + 30 + size.cy};
    SendMessageW(form_, win32::kDpiChanged, static_cast<WPARAM>(MAKELONG(dpi, dpi)),
                 reinterpret_cast<LPARAM>(&suggested));

    ExpectLaidOutFor(dpi);
    RECT now{};
    GetWindowRect(form_, &now);
    EXPECT_EQ(now.left, suggested.left);
    EXPECT_EQ(now.top, suggested.top);
    EXPECT_EQ(now.right, suggested.right);
    EXPECT_EQ(now.bottom, suggested.bottom);
    // The size Windows was told is the frame around the rule's client area.
    RECT client{};
    GetClientRect(form_, &client);
    const SIZE frame = win32::FrameSizeAt(client.right, client.bottom, style, exStyle, dpi);
    EXPECT_EQ(size.cx, frame.cx);
    EXPECT_EQ(size.cy, frame.cy);
    EXPECT_EQ(Form1->PixelsPerInch(), dpi);
    EXPECT_TRUE(State() == before) << "texts, positions, focus or selection changed";
  }
  // Back where it started, every control is where it was, to the pixel.
  const std::vector<TDesigned> designed = Designed();
  for (std::size_t i = 0; i < designed.size(); ++i) {
    SCOPED_TRACE(designed[i].Name);
    const RECT r = InClient(form_, WindowOf(*designed[i].Control));
    EXPECT_TRUE(EqualRect(&r, &designedRects[i]));
  }
}

TEST_F(DpiChange, ASuggestionOfAnotherSizeGivesTheWindowItsPlaceNotItsSize) {
  // A suggestion of Windows' own size, not the form's: the window takes its
  // place and keeps the form's size.
  RECT outer{};
  GetWindowRect(form_, &outer);
  const RECT suggested{outer.left + 8, outer.top + 6,
                       outer.left + 8 + MulDiv(outer.right - outer.left, 3, 2),
                       outer.top + 6 + MulDiv(outer.bottom - outer.top, 3, 2)};
  SendMessageW(form_, win32::kDpiChanged, MAKELONG(144, 144), reinterpret_cast<LPARAM>(&suggested));
  ExpectLaidOutFor(144);
  RECT now{};
  GetWindowRect(form_, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  RECT client{};
  GetClientRect(form_, &client);
  const SIZE frame = win32::FrameSizeAt(
      client.right, client.bottom, static_cast<DWORD>(GetWindowLongW(form_, GWL_STYLE)),
      static_cast<DWORD>(GetWindowLongW(form_, GWL_EXSTYLE)), 144);
  EXPECT_EQ(now.right - now.left, frame.cx);
  EXPECT_EQ(now.bottom - now.top, frame.cy);
}

}  // namespace
