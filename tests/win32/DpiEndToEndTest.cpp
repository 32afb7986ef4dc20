// huebrook.exe at the screen's resolution, seen from outside: the layout
// follows the font, and every readout shows its longest text whole on the
// screen. The test run plays these at 96 dpi; dpi.sh plays them again in a
// prefix set to 120, 144 and 192, telling the resolution it set through
// HUEBROOK_E2E_DPI.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Measure.h"
#include "MixerProcess.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32FontChoice.h"

namespace {

using e2e::TMixerProcess;
using measure::CharX;
using measure::Extent;
using measure::InClient;

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi;
}

int AskedDpi() {
  wchar_t value[16] = {};
  if (GetEnvironmentVariableW(L"HUEBROOK_E2E_DPI", value, 16) == 0) return 96;
  return _wtoi(value);
}

// The window's font on this screen, as the program makes it: the height
// follows the resolution, and the face is the program's own choice.
HFONT WindowFont() {
  TFont font;
  font.Name = "\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF";
  font.Charset = TFontCharset::ShiftJis;
  font.Height = MulDiv(-12, ScreenDpi(), 96);
  return win32::CreateNativeFont(font);
}

// The client area of `hwnd` as the screen shows it, row by row.
class TShot {
 public:
  explicit TShot(HWND hwnd) {
    const RECT r = e2e::ClientRectOnScreen(hwnd);
    width_ = r.right - r.left;
    height_ = r.bottom - r.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width_, height_);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width_, height_, screen, r.left, r.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels_.resize(static_cast<std::size_t>(width_ * height_));
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(height_), pixels_.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
  int Width() const { return width_; }
  // Whether any pixel of column `x` is text: far from the white ground.
  bool Ink(int x) const {
    for (int y = 0; y < height_; ++y) {
      const DWORD p = pixels_[static_cast<std::size_t>(y * width_ + x)];
      if ((p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF) < 3 * 160) return true;
    }
    return false;
  }
  bool InkIn(int from, int to) const {
    for (int x = std::max(from, 0); x < std::min(to, width_); ++x) {
      if (Ink(x)) return true;
    }
    return false;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<DWORD> pixels_;
};

class ScreenScaling : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ScreenDpi(), AskedDpi()) << "the screen is not at the resolution the run asked for";
    font_ = WindowFont();
    text_ = Extent(font_, L"0").cy;
  }
  void TearDown() override { DeleteObject(font_); }

  int Scaled(int designed) const { return MulDiv(designed, text_, 12); }

  HFONT font_ = nullptr;
  int text_ = 12;  // the height of "0", which the layout follows
};

TEST_F(ScreenScaling, EveryControlSitsWhereTheScaledLayoutPutsItAndADragIsLive) {
  TMixerProcess app(e2e::ProgramPath(HUEBROOK_EXE));
  ASSERT_TRUE(app.Shown());
  const std::string at =
      std::to_string(ScreenDpi()) + " dpi, \"0\" " + std::to_string(text_) + " pixels high";
  SCOPED_TRACE(at);
  RECT client{};
  GetClientRect(app.Form(), &client);
  std::cout << "screen scaling: " << ScreenDpi() << " dpi, font height "
            << MulDiv(-12, ScreenDpi(), 96) << ", face "
            << win32::Narrow(win32::MeasureFace(font_).Face) << ", \"0\" " << text_
            << " pixels high, client area " << client.right << " x " << client.bottom << "\n";
  EXPECT_EQ(client.right, Scaled(292));
  EXPECT_EQ(client.bottom, Scaled(108));

  struct TCase {
    const char* Name;
    HWND Hwnd;
    RECT Designed;  // left, top, right, bottom
    bool Field;
  };
  const TCase cases[] = {
      {"Label1", app.Marker(0), {5, 10, 25, 25}, false},
      {"ScrollBar1", app.Bar(0), {35, 10, 235, 25}, false},
      {"Edit1", app.Field(0), {245, 7, 281, 27}, true},
      {"Label2", app.Marker(1), {5, 33, 25, 48}, false},
      {"ScrollBar2", app.Bar(1), {35, 33, 235, 48}, false},
      {"Edit2", app.Field(1), {245, 30, 281, 50}, true},
      {"Label3", app.Marker(2), {5, 56, 25, 71}, false},
      {"ScrollBar3", app.Bar(2), {35, 56, 235, 71}, false},
      {"Edit3", app.Field(2), {245, 53, 281, 73}, true},
      {"Label4", app.Swatch(), {5, 80, 105, 100}, false},
      {"Edit4", app.Hex(), {115, 80, 170, 100}, true},
      {"Edit5", app.Value(), {180, 80, 235, 100}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const RECT r = InClient(app.Form(), c.Hwnd);
    EXPECT_EQ(r.left, Scaled(c.Designed.left));
    EXPECT_EQ(r.top, Scaled(c.Designed.top));
    EXPECT_EQ(r.right, Scaled(c.Designed.right));
    // A field keeps the height its font gives it: the designed frame around
    // the text, the text part as high as the font's.
    const int height = c.Field ? 20 - 12 + text_ : Scaled(c.Designed.bottom) - r.top;
    EXPECT_EQ(r.bottom - r.top, height);
  }

  // The fields show the window's font at this resolution: their characters
  // stand as far apart as that font sets them.
  EXPECT_EQ(CharX(app.Hex(), 5) - CharX(app.Hex(), 0), Extent(font_, L"00000").cx);

  // Markers and swatch fill their whole scaled rectangles.
  const struct {
    HWND Hwnd;
    COLORREF Color;
  } fills[] = {{app.Marker(0), RGB(255, 0, 0)},
               {app.Marker(1), RGB(0, 128, 0)},
               {app.Marker(2), RGB(0, 0, 255)},
               {app.Swatch(), RGB(0, 0, 0)}};
  HDC screen = GetDC(nullptr);
  for (const auto& fill : fills) {
    EXPECT_EQ(app.AwaitColor(fill.Hwnd, fill.Color), fill.Color);
    const RECT r = e2e::ClientRectOnScreen(fill.Hwnd);
    for (const POINT p : {POINT{r.left, r.top}, POINT{r.right - 1, r.top},
                          POINT{r.left, r.bottom - 1}, POINT{r.right - 1, r.bottom - 1}}) {
      EXPECT_EQ(GetPixel(screen, p.x, p.y), fill.Color) << p.x << ", " << p.y;
    }
  }
  ReleaseDC(nullptr, screen);

  // A drag of the scaled thumb: the row follows before the release.
  app.Activate();
  HWND bar = app.Bar(1);
  const RECT track = e2e::WindowRect(bar);
  const int arrow = std::min<int>(GetSystemMetrics(SM_CXHSCROLL), (track.right - track.left) / 2);
  const int thumb = GetSystemMetrics(SM_CXHTHUMB);
  POINT point{track.left + arrow + thumb / 2, (track.top + track.bottom) / 2};
  e2e::MouseMove(point);
  e2e::MouseDown();
  point.x += (track.right - track.left) / 3;
  e2e::MouseMove(point);
  // The thumb has moved and Edit2 shows where it stopped.
  ASSERT_TRUE(e2e::Await<bool>(
      [&] {
        const int p = app.Position(bar);
        return p > 0 && e2e::Text(app.Field(1)) == std::to_wstring(p);
      },
      true))
      << "ScrollBar2 at " << app.Position(bar) << ", the button still down";
  const int green = app.Position(bar);
  EXPECT_EQ(app.AwaitText(app.Value(), std::to_wstring(green * 256)), std::to_wstring(green * 256));
  EXPECT_EQ(app.AwaitColor(app.Swatch(), RGB(0, green, 0)), RGB(0, green, 0));
  e2e::MouseUp();
  EXPECT_EQ(app.AwaitPosition(bar, green), green);

  EXPECT_EQ(app.CloseByMessage(), 0);
}

TEST_F(ScreenScaling, EveryFieldShowsItsLongestTextWhole) {
  TMixerProcess app(e2e::ProgramPath(HUEBROOK_EXE));
  SCOPED_TRACE(std::to_string(ScreenDpi()) + " dpi");
  ASSERT_TRUE(app.Ready());
  for (int row = 0; row < 3; ++row) {
    e2e::Keys({}, VK_TAB);
    ASSERT_EQ(app.AwaitFocus(app.Field(row)), app.Field(row));
    e2e::Type(L"255");
    e2e::Keys({}, VK_TAB);
  }
  ASSERT_EQ(app.AwaitText(app.Value(), L"16777215"), L"16777215");

  const struct {
    const char* Name;
    HWND Hwnd;
    const wchar_t* Text;
  } cases[] = {{"Edit1", app.Field(0), L"255"},
               {"Edit2", app.Field(1), L"255"},
               {"Edit3", app.Field(2), L"255"},
               {"Edit4", app.Hex(), L"FFFFFF"},
               {"Edit5", app.Value(), L"16777215"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(app.AwaitText(c.Hwnd, c.Text), c.Text);
    const std::wstring text = c.Text;
    const int last = static_cast<int>(text.size()) - 1;
    const int firstWidth = Extent(font_, text.substr(0, 1)).cx;
    const int lastWidth = Extent(font_, text.substr(static_cast<std::size_t>(last))).cx;
    // As left after the program's write, then as the user sees it after
    // clicking in and pressing Home.
    for (const bool home : {false, true}) {
      SCOPED_TRACE(home ? "after Home" : "as written");
      if (home) {
        const RECT r = e2e::WindowRect(c.Hwnd);
        e2e::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        e2e::Keys({}, VK_HOME);
        EXPECT_TRUE(e2e::Await<bool>(
            [&] {
              DWORD start = 1;
              DWORD end = 1;
              SendMessageW(c.Hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
              return start == 0 && end == 0;
            },
            true))
            << "the caret at the start";
      }
      // The field repaints after the write or the key: wait until its text is
      // drawn, then look at it.
      e2e::Await<bool>(
          [&] {
            const TShot drawn(c.Hwnd);
            const int x = CharX(c.Hwnd, last);
            return drawn.InkIn(CharX(c.Hwnd, 0), CharX(c.Hwnd, 0) + firstWidth) &&
                   drawn.InkIn(x, x + lastWidth) && !drawn.InkIn(x + lastWidth, drawn.Width());
          },
          true);
      EXPECT_EQ(SendMessageW(c.Hwnd, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "first character shown";
      const int firstX = CharX(c.Hwnd, 0);
      const int lastX = CharX(c.Hwnd, last);
      const TShot shot(c.Hwnd);
      EXPECT_GE(firstX, 0);
      EXPECT_LE(lastX + lastWidth, shot.Width()) << "the last character ends inside the field";
      EXPECT_TRUE(shot.InkIn(firstX, firstX + firstWidth)) << "the first character is drawn";
      EXPECT_TRUE(shot.InkIn(lastX, lastX + lastWidth)) << "the last character is drawn";
      EXPECT_FALSE(shot.InkIn(lastX + lastWidth, shot.Width())) << "nothing beyond the text";
      if (!home) {
        std::cout << "screen scaling: " << c.Name << " shows " << win32::Narrow(text) << " in "
                  << firstX << ".." << lastX + lastWidth << " of " << shot.Width() << " pixels\n";
      }
    }
  }
  EXPECT_EQ(app.CloseByMessage(), 0);
}

}  // namespace
