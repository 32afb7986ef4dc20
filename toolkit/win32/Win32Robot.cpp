#include "toolkit/win32/Win32Robot.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <stdexcept>
#include <utility>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/win32/InputEvents.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32Backend.h"
#include "toolkit/win32/Win32Child.h"
#include "toolkit/win32/Win32FormPeer.h"

namespace win32 {
namespace {

HWND WindowOf(const TControl& control) {
  if (auto* child = dynamic_cast<TWin32Child*>(control.BasePeer())) return child->Hwnd();
  if (auto* form = dynamic_cast<TWin32FormPeer*>(control.BasePeer())) return form->Hwnd();
  throw std::logic_error("the robot acts on a control that is not shown");
}

// The robot whose hook answers this thread's error boxes.
thread_local TWin32Robot* answering = nullptr;

bool IsDialog(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, 16);
  return std::wcscmp(name, L"#32770") == 0;
}

BOOL CALLBACK FindMessageText(HWND child, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(child, name, 16);
  const auto style = static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE));
  if (_wcsicmp(name, L"Static") != 0 || (style & SS_TYPEMASK) == SS_ICON) return TRUE;
  *reinterpret_cast<std::wstring*>(found) = WindowText(child);
  return FALSE;
}

// A message box's text: its one static control that is not the icon.
std::wstring MessageBoxText(HWND box) {
  std::wstring text;
  EnumChildWindows(box, &FindMessageText, reinterpret_cast<LPARAM>(&text));
  return text;
}

}  // namespace

TWin32Robot::TWin32Robot(TForm& form) : form_(form) {
  answering = this;
  answerer_ = SetWindowsHookExW(WH_CBT, &TWin32Robot::AnswerBox, nullptr, GetCurrentThreadId());
  SetForegroundWindow(FormWindow());
  Settle();
}

TWin32Robot::~TWin32Robot() {
  if (answerer_ != nullptr) UnhookWindowsHookEx(answerer_);
  if (answering == this) answering = nullptr;
}

LRESULT CALLBACK TWin32Robot::AnswerBox(int code, WPARAM wParam, LPARAM lParam) {
  // A message box becomes active once its controls exist; OK is posted to
  // the box's own loop, as the click of a person who has read it.
  auto* box = reinterpret_cast<HWND>(wParam);
  if (code == HCBT_ACTIVATE && answering != nullptr && IsDialog(box)) {
    answering->reports_.push_back({Narrow(WindowText(box)), Narrow(MessageBoxText(box))});
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::vector<Robot::TReport> TWin32Robot::TakeReports() {
  return std::exchange(reports_, {});
}

HWND TWin32Robot::FormWindow() const {
  return WindowOf(form_);
}

void TWin32Robot::Send(std::vector<INPUT> inputs) {
  if (!inputs.empty()) {
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  }
  // A press is stamped when the system takes it, which under load can be
  // well after it was put together: the next press waits from here.
  const bool pressed = std::any_of(inputs.begin(), inputs.end(), [](const INPUT& input) {
    return input.type == INPUT_MOUSE && (input.mi.dwFlags & MOUSEEVENTF_LEFTDOWN) != 0;
  });
  if (pressed) lastPressTime_ = GetTickCount();
  Settle();
}

void TWin32Robot::Settle() {
  // Input reaches the queue through the server; run the loop until it has
  // stayed empty for a moment. The wait wakes as soon as anything arrives,
  // so short waits cost nothing in safety and keep long runs fast.
  for (int quiet = 0; quiet < 3;) {
    if (GetQueueStatus(QS_ALLINPUT) != 0) {
      Win32Backend().DispatchWaiting();
      quiet = 0;
    } else {
      ++quiet;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
  }
}

void TWin32Robot::MoveMouseTo(POINT screen, std::vector<INPUT>& inputs) const {
  // Absolute coordinates are 0..65535 over the screen; round up so that the
  // system's scaling back lands on the pixel asked for.
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  move.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
  move.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
  inputs.push_back(move);
}

void TWin32Robot::PressAt(POINT screen, std::vector<INPUT>& inputs) {
  const bool close = std::abs(screen.x - lastPress_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                     std::abs(screen.y - lastPress_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const DWORD elapsed = GetTickCount() - lastPressTime_;
  if (close && elapsed <= GetDoubleClickTime()) Sleep(GetDoubleClickTime() - elapsed + 20);
  MoveMouseTo(screen, inputs);
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
  lastPress_ = screen;
}

void TWin32Robot::Type(std::string_view text) {
  const std::wstring wide = Widen(text);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    std::vector<INPUT> inputs;
    const bool pair = wide[i] >= 0xD800 && wide[i] <= 0xDBFF && i + 1 < wide.size();
    for (std::size_t unit = i; unit <= i + (pair ? 1 : 0); ++unit) {
      for (bool up : {false, true}) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = wide[unit];
        input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
        inputs.push_back(input);
      }
    }
    if (pair) ++i;
    // One keystroke at a time: each goes to whatever has the focus by then.
    Send(std::move(inputs));
  }
}

void TWin32Robot::Press(const TKeyChord& chord) {
  Send(ChordInputs(chord, (GetKeyState(VK_NUMLOCK) & 1) != 0));
}

void TWin32Robot::Click(TEdit& field, int position) {
  HWND hwnd = WindowOf(field);
  const std::wstring text = WindowText(hwnd);
  const int offset = UnitOffset(text, position);
  RECT client;
  GetClientRect(hwnd, &client);
  POINT at{1, client.bottom / 2};
  if (!text.empty()) {
    const auto where = SendMessageW(hwnd, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
    if (where != -1) at.x = static_cast<short>(LOWORD(where));
    if (offset >= static_cast<int>(text.size())) at.x = client.right - 2;
  }
  ClientToScreen(hwnd, &at);
  std::vector<INPUT> inputs;
  PressAt(at, inputs);
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  Send(std::move(inputs));
}

void TWin32Robot::Select(TEdit& field, int start, int length) {
  HWND hwnd = WindowOf(field);
  const std::wstring text = WindowText(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  auto pointAt = [&](int index) {
    const int offset = UnitOffset(text, index);
    POINT at{client.right - 2, client.bottom / 2};
    if (offset < static_cast<int>(text.size())) {
      const auto where = SendMessageW(hwnd, EM_POSFROMCHAR, static_cast<WPARAM>(offset), 0);
      at.x = static_cast<short>(LOWORD(where));
    }
    ClientToScreen(hwnd, &at);
    return at;
  };
  std::vector<INPUT> press;
  PressAt(pointAt(start), press);
  Send(std::move(press));
  std::vector<INPUT> release;
  MoveMouseTo(pointAt(start + length), release);
  release.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  Send(std::move(release));
}

void TWin32Robot::Click(TScrollBar& bar, TScrollPart part) {
  HWND hwnd = WindowOf(bar);
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(hwnd, OBJID_CLIENT, &info);
  const RECT& r = info.rcScrollBar;
  const bool vertical = bar.Kind() == TScrollBarKind::Vertical;
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  const int arrow = info.dxyLineButton;
  // Along the bar, from its start: the arrows at both ends, the thumb
  // between xyThumbTop and xyThumbBottom, the track on either side of it.
  int along = 0;
  switch (part) {
    case TScrollPart::BackArrow:
      along = arrow / 2;
      break;
    case TScrollPart::ForwardArrow:
      along = length - 1 - arrow / 2;
      break;
    case TScrollPart::BackTrack:
      along = (arrow + info.xyThumbTop) / 2;
      break;
    case TScrollPart::ForwardTrack:
      along = (info.xyThumbBottom + length - arrow) / 2;
      break;
  }
  POINT at = vertical ? POINT{(r.left + r.right) / 2, r.top + along}
                      : POINT{r.left + along, (r.top + r.bottom) / 2};
  std::vector<INPUT> inputs;
  // Press and release go together: the bar tracks the mouse in a loop of its
  // own until the release arrives.
  PressAt(at, inputs);
  inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  Send(std::move(inputs));
}

void TWin32Robot::PressThumb(TScrollBar& bar) {
  dragged_ = WindowOf(bar);
  dragPosition_ = ShownPosition(bar);
  ::SetFocus(dragged_);
  Settle();
}

void TWin32Robot::Thumb(WORD code, int position) {
  SendMessageW(FormWindow(), WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(position)),
               reinterpret_cast<LPARAM>(dragged_));
  Settle();
}

void TWin32Robot::MoveThumb(int position) {
  if (dragged_ == nullptr) throw std::logic_error("MoveThumb without PressThumb");
  int min = 0;
  int max = 0;
  GetScrollRange(dragged_, SB_CTL, &min, &max);
  // The thumb cannot leave its track, and a move to where it stands reports
  // nothing.
  position = std::clamp(position, min, max);
  if (position == dragPosition_) return;
  dragPosition_ = position;
  Thumb(SB_THUMBTRACK, position);
}

void TWin32Robot::ReleaseThumb() {
  if (dragged_ == nullptr) throw std::logic_error("ReleaseThumb without PressThumb");
  Thumb(SB_THUMBPOSITION, dragPosition_);
  Thumb(SB_ENDSCROLL, 0);
  dragged_ = nullptr;
}

void TWin32Robot::CloseWindow() {
  // What the window manager's close button makes the system send.
  PostMessageW(FormWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
  Settle();
}

void TWin32Robot::SetClipboardText(std::string_view text) {
  const std::wstring wide = Widen(text);
  const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) throw std::runtime_error("no memory for the clipboard");
  std::memcpy(GlobalLock(memory), wide.c_str(), bytes);
  GlobalUnlock(memory);
  if (!OpenClipboard(FormWindow())) {
    GlobalFree(memory);
    throw std::runtime_error("the clipboard could not be opened");
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

std::string TWin32Robot::ClipboardText() {
  if (!OpenClipboard(FormWindow())) throw std::runtime_error("the clipboard could not be opened");
  std::string text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Narrow(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

TWinControl* TWin32Robot::Focused() {
  HWND focus = GetFocus();
  for (TControl* control : form_.Controls()) {
    auto* child = dynamic_cast<TWin32Child*>(control->BasePeer());
    if (child != nullptr && child->Hwnd() == focus) return dynamic_cast<TWinControl*>(control);
  }
  return nullptr;
}

std::uint32_t TWin32Robot::ShownColor(TControl& control) {
  HWND hwnd = WindowOf(control);
  // What is painted: the pending paint first, done before RedrawWindow
  // returns, then the pixel in the middle.
  RedrawWindow(FormWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client;
  GetClientRect(hwnd, &client);
  HDC dc = GetDC(hwnd);
  const COLORREF pixel = GetPixel(dc, client.right / 2, client.bottom / 2);
  ReleaseDC(hwnd, dc);
  return pixel & 0xFFFFFF;
}

std::string TWin32Robot::ShownText(TEdit& field) {
  return Narrow(WindowText(WindowOf(field)));
}

int TWin32Robot::ShownPosition(TScrollBar& bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(WindowOf(bar), SB_CTL, &info);
  return info.nPos;
}

}  // namespace win32

std::unique_ptr<Robot> CreateRobot(TForm& form) {
  return std::make_unique<win32::TWin32Robot>(form);
}
