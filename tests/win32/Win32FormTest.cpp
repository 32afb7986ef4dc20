// What the Win32 backend makes of the shipped window description, seen on the
// native windows themselves in this process: the things no portable rule
// and no outside view can see.
#include <gtest/gtest.h>

#include <windows.h>

#include <imm.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/win32/Win32Child.h"
#include "toolkit/win32/Win32FontChoice.h"
#include "toolkit/win32/Win32FormPeer.h"
#include "ui/Unit1.h"

namespace {

HWND WindowOf(const TControl& control) {
  if (auto* child = dynamic_cast<win32::TWin32Child*>(control.BasePeer())) return child->Hwnd();
  return static_cast<win32::TWin32FormPeer*>(control.BasePeer())->Hwnd();
}

// The icon the system shows for a window: its own, or else its class's.
HICON ShownIcon(HWND hwnd, bool big) {
  const LRESULT own = SendMessageW(hwnd, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0);
  if (own != 0) return reinterpret_cast<HICON>(own);
  return reinterpret_cast<HICON>(GetClassLongPtrW(hwnd, big ? GCLP_HICON : GCLP_HICONSM));
}

// An icon's width and height; 0 by 0 for none.
SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {0, 0};
  BITMAP bitmap{};
  GetObjectW(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
  if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
  if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
  return {bitmap.bmWidth, bitmap.bmHeight};
}

// What a timer callback saw of a close made inside a loop of its own.
struct TLoopProbe {
  bool CaptureKept = true;
  bool Rescued = false;
};
TLoopProbe loopProbe;

// Ends the program's loop from outside, had it waited for a quit message
// that never came.
void CALLBACK RescueLoop(HWND /*hwnd*/, UINT /*message*/, UINT_PTR id, DWORD /*time*/) {
  KillTimer(nullptr, id);
  loopProbe.Rescued = true;
  PostQuitMessage(0);
}

// A close while a scroll bar tracks a held button: the bar holds the mouse,
// and its loop ends on the quit message and keeps it.
void CALLBACK CloseInsideATrackingLoop(HWND /*hwnd*/, UINT /*message*/, UINT_PTR id,
                                       DWORD /*time*/) {
  KillTimer(nullptr, id);
  SetCapture(WindowOf(*Form1->ScrollBar2));
  Form1->Close();
  loopProbe.CaptureKept = GetCapture() != nullptr;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0)
    DispatchMessageW(&message);
}

class Win32Form : public ::testing::Test {
 protected:
  void SetUp() override {
    application_ = std::make_unique<TApplication>();
    application_->CreateForm(Form1);
    Form1->Show();
  }
  void TearDown() override {
    application_.reset();
    Form1 = nullptr;
  }
  std::unique_ptr<TApplication> application_;
};

TEST_F(Win32Form, ChannelFieldsHaveNoInputContextAndTheReadoutsKeepTheirs) {
  struct TCase {
    TEdit* Field;
    bool ImeOff;
  };
  const TCase cases[] = {{Form1->Edit1, true},
                         {Form1->Edit2, true},
                         {Form1->Edit3, true},
                         {Form1->Edit4, false},
                         {Form1->Edit5, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Field->Name());
    HWND hwnd = WindowOf(*c.Field);
    HIMC context = ImmGetContext(hwnd);
    EXPECT_EQ(context == nullptr, c.ImeOff);
    if (context != nullptr) ImmReleaseContext(hwnd, context);
  }
}

TEST_F(Win32Form, TheFormAndItsTextControlsHaveItsFontWithItsCharacterSet) {
  std::vector<TControl*> controls = {Form1};
  for (TControl* control : Form1->Controls()) {
    // A scroll bar draws no text and keeps no font.
    if (dynamic_cast<TScrollBar*>(control) == nullptr) controls.push_back(control);
  }
  for (TControl* control : controls) {
    SCOPED_TRACE(control->Name());
    auto font = reinterpret_cast<HFONT>(SendMessageW(WindowOf(*control), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(logical.lfHeight, MulDiv(-12, GetDeviceCaps(screen, LOGPIXELSY), 96));
    ReleaseDC(nullptr, screen);
    if (std::wstring(logical.lfFaceName) == L"\uFF2D\uFF33 \uFF30\u30B4\u30B7\u30C3\u30AF") {
      EXPECT_EQ(logical.lfCharSet, SHIFTJIS_CHARSET);
    } else {
      // A stand-in, only where the system lacks the face and what GDI puts
      // in its place would not keep the layout's proportions.
      EXPECT_TRUE(win32::KeepsDesignProportions(win32::MeasureFace(font), logical.lfHeight));
    }
  }
}

TEST_F(Win32Form, ProgramWritesSendNoNotificationThatReachesTheHandlers) {
  // The native edit answers SetWindowTextW with EN_CHANGE even for the same
  // text, and SetScrollInfo moves the thumb without WM_HSCROLL; only the
  // toolkit's own events may follow a write.
  int changes = 0;
  Form1->Edit4->SetOnChange([&](TObject*) { ++changes; });
  Form1->Edit4->SetText("ABC");
  EXPECT_EQ(changes, 1);
  SetWindowTextW(WindowOf(*Form1->Edit4), L"ABC");  // same text, natively
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Form1->Edit4->Text(), "ABC");

  Form1->ScrollBar2->SetPosition(77);
  EXPECT_EQ(Form1->Green, 77);
  EXPECT_EQ(Form1->Edit2->Text(), "77");
  EXPECT_EQ(Form1->Edit4->Text(), "004D00");
}

TEST_F(Win32Form, FieldsAreSunkenWithoutInnerMarginsAndTheWindowHasTheButtonFace) {
  for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5}) {
    SCOPED_TRACE(field->Name());
    HWND hwnd = WindowOf(*field);
    EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(SendMessageW(hwnd, EM_GETMARGINS, 0, 0), 0);
  }
  HWND form = WindowOf(*Form1);
  RECT client;
  GetClientRect(form, &client);
  UpdateWindow(form);
  HDC dc = GetDC(form);
  EXPECT_EQ(GetPixel(dc, 1, 1), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(form, dc);
}

TEST_F(Win32Form, TheFieldsAreThoseOfTheCommonControls6) {
  // The manifest asks for them: the system then makes an EDIT of the
  // side-by-side common controls of version 6, not of user32. (Their scroll
  // bar is user32's under Wine 8, which has none of its own.)
  for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4, Form1->Edit5}) {
    SCOPED_TRACE(field->Name());
    const auto procedure = GetClassLongPtrW(WindowOf(*field), GCLP_WNDPROC);
    HMODULE module = nullptr;
    ASSERT_TRUE(GetModuleHandleExW(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
        reinterpret_cast<LPCWSTR>(procedure), &module));
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    std::wstring lower(path);
    CharLowerW(lower.data());
    EXPECT_NE(lower.find(L"common-controls"), std::wstring::npos) << lower;
    EXPECT_NE(lower.find(L"_6.0."), std::wstring::npos) << lower;
  }
}

TEST_F(Win32Form, TheApplicationWindowOwnsTheFormAndCarriesTitleAndIcon) {
  HWND form = WindowOf(*Form1);
  HWND app = GetWindow(form, GW_OWNER);
  ASSERT_NE(app, nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(app, title, 64);
  EXPECT_EQ(std::wstring(title), L"win32_form_tests");
  // Both windows show the program's icon at the system's two sizes.
  for (HWND window : {app, form}) {
    SCOPED_TRACE(window == app ? "application window" : "form");
    for (bool big : {true, false}) {
      const SIZE size = IconSize(ShownIcon(window, big));
      const int expected = GetSystemMetrics(big ? SM_CXICON : SM_CXSMICON);
      EXPECT_EQ(size.cx, expected) << (big ? "big" : "small");
      EXPECT_EQ(size.cy, expected) << (big ? "big" : "small");
    }
  }
  EXPECT_TRUE(IsWindowVisible(app));
  RECT r{};
  GetWindowRect(app, &r);
  EXPECT_TRUE(IsRectEmpty(&r)) << "nothing of it is drawn";
  // At the screen's corner, not off it, so that Wine shows it to an X window
  // manager, which then gives the program the keyboard.
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
}

TEST_F(Win32Form, TheDialogManagerTabsInTabOrderAfterItChangesAndBack) {
  HWND form = WindowOf(*Form1);
  auto next = [&](const TControl& from) { return GetNextDlgTabItem(form, WindowOf(from), FALSE); };
  EXPECT_EQ(next(*Form1->ScrollBar1), WindowOf(*Form1->Edit1));
  // Edit1 last: the children made in order are moved for the first time.
  Form1->Edit1->SetTabOrder(10);
  EXPECT_EQ(next(*Form1->ScrollBar1), WindowOf(*Form1->ScrollBar2));
  EXPECT_EQ(next(*Form1->Edit3), WindowOf(*Form1->Edit1));
  EXPECT_EQ(next(*Form1->Edit1), WindowOf(*Form1->ScrollBar1));
  // And back, from children that stand in another order than they were made.
  Form1->Edit1->SetTabOrder(1);
  EXPECT_EQ(next(*Form1->ScrollBar1), WindowOf(*Form1->Edit1));
  EXPECT_EQ(next(*Form1->Edit1), WindowOf(*Form1->ScrollBar2));
  EXPECT_EQ(next(*Form1->Edit3), WindowOf(*Form1->ScrollBar1));
}

TEST_F(Win32Form, ClosingEndsTheLoopThoughAnotherLoopTakesTheQuitMessage) {
  loopProbe = {};
  const UINT_PTR rescue = SetTimer(nullptr, 0, 5000, &RescueLoop);
  SetTimer(nullptr, 0, 10, &CloseInsideATrackingLoop);
  application_->Run();
  KillTimer(nullptr, rescue);
  EXPECT_FALSE(loopProbe.Rescued) << "the loop waited for the quit message that was taken";
  EXPECT_FALSE(loopProbe.CaptureKept) << "the closed window kept the mouse";
  EXPECT_FALSE(IsWindowVisible(WindowOf(*Form1)));
}

}  // namespace
