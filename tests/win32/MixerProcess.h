#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// The mixer program run in its own process and seen from outside, as a user
// and the system see it: windows found by caption and class, texts through
// WM_GETTEXT, positions through GetScrollInfo, the focus through
// GetGUIThreadInfo, names and roles through accessibility, colours from the
// screen, input through SendInput.
namespace e2e {

// Where the programs under test are, as Windows paths.
std::wstring ProgramPath(const char* unixPath);
// A copy of `program` under `name` in a fresh folder of the prefix.
std::wstring CopyAs(const std::wstring& program, const std::wstring& name);

std::wstring Text(HWND hwnd);
std::wstring ClassOf(HWND hwnd);
RECT WindowRect(HWND hwnd);
RECT ClientRectOnScreen(HWND hwnd);
// Places on the screen: a window's middle; on a scroll bar, the width of an
// arrow and the point `x` pixels from its left end (from its right end when
// `x` is negative), half way down.
POINT Middle(HWND hwnd);
int ArrowWidth(HWND bar);
POINT OnBar(HWND bar, int x);

// How long a wait for something that is bound to happen may take: long, for
// a machine busy with other work, and spent only when it does not happen.
constexpr int kPatienceMs = 20000;

// Waits until `probe` gives `expected`, up to `timeoutMs`; returns what it
// gave last.
template <class T>
T Await(const std::function<T()>& probe, const T& expected, int timeoutMs = kPatienceMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  T value = probe();
  while (!(value == expected) && std::chrono::steady_clock::now() < end) {
    Sleep(10);
    value = probe();
  }
  return value;
}

// What assistive technology reads of a window's client area, from the
// accessible object that the window's process hands out.
struct TAccessible {
  std::wstring Name;  // empty when it has none
  long Role = 0;      // ROLE_SYSTEM_*
  std::wstring Value;
};
TAccessible ReadAccessible(HWND hwnd);

// ---- input ----
void Keys(std::initializer_list<WORD> modifiers, WORD vk);
void Type(const std::wstring& text);
void MouseMove(POINT screen);
void MouseDown();
void MouseUp();
void Click(POINT screen);

class TMixerProcess {
 public:
  // Starts `program` with `arguments` and waits for its form window, which
  // is shown unless the process is started with a minimised show state.
  // The pointer is first moved off the place where the form appears: a form
  // shown under the pointer hears of it from X, and a loaded program may
  // take that news in late, after the pointer has been moved on, and put
  // the system's pointer back where it was.
  explicit TMixerProcess(const std::wstring& program, const std::wstring& arguments = L"",
                         int show = -1);
  ~TMixerProcess();
  TMixerProcess(const TMixerProcess&) = delete;
  TMixerProcess& operator=(const TMixerProcess&) = delete;

  HWND Form() const { return form_; }
  HWND Owner() const { return GetWindow(form_, GW_OWNER); }
  DWORD Thread() const { return thread_; }

  // The controls, by their place in the window: each row's scroll bar,
  // marker and field from the top; the swatch and the two readouts below.
  HWND Bar(int row) const { return bars_.at(static_cast<std::size_t>(row)); }
  HWND Field(int row) const { return fields_.at(static_cast<std::size_t>(row)); }
  HWND Marker(int row) const { return markers_.at(static_cast<std::size_t>(row)); }
  HWND Swatch() const { return swatch_; }
  HWND Hex() const { return hex_; }
  HWND Value() const { return value_; }

  int Position(HWND bar) const;
  HWND Focus() const;
  // The colour on the screen at the middle of `hwnd`, red in the low byte.
  COLORREF ShownColor(HWND hwnd) const;
  COLORREF AwaitColor(HWND hwnd, COLORREF expected) const;
  // The ground of a field, next to its top-right corner, away from its
  // left-aligned text.
  COLORREF AwaitGround(HWND field, COLORREF expected) const;
  std::wstring AwaitText(HWND hwnd, const std::wstring& expected) const;
  int AwaitPosition(HWND bar, int expected) const;
  HWND AwaitFocus(HWND expected) const;

  // Whether the form and all its controls were found.
  ::testing::AssertionResult Shown() const;
  // Shown, brought to the front as a click on it would, and the focus on its
  // first stop, ScrollBar1: ready for keys and clicks.
  ::testing::AssertionResult Ready() const;

  // Brings the form to the front, as a click on it would.
  void Activate() const;
  // Waits for the process to end; its exit status, or -1 on a timeout.
  int AwaitExit(int timeoutMs = kPatienceMs);
  // Closes the program as a user does, with Alt+F4 on the form in front, or
  // as another program does, with WM_CLOSE posted to the form; waits for it
  // to end and gives its exit status, or -1 when it does not end.
  int CloseByAltF4();
  int CloseByMessage();

  PROCESS_INFORMATION& Info() { return info_; }

 private:
  void FindControls();

  PROCESS_INFORMATION info_{};
  HWND form_ = nullptr;
  DWORD thread_ = 0;
  std::vector<HWND> bars_;
  std::vector<HWND> fields_;
  std::vector<HWND> markers_;
  HWND swatch_ = nullptr;
  HWND hex_ = nullptr;
  HWND value_ = nullptr;
  bool ended_ = false;
};

// The top-level window of process `pid` with class `windowClass`, waiting
// for it up to `timeoutMs`; nothing if none appears.
HWND AwaitWindow(DWORD pid, const wchar_t* windowClass, int timeoutMs = kPatienceMs);
// The pointer moved out of the way, to the screen's bottom-right corner,
// where no window of the tests shows.
void ParkPointer();

}  // namespace e2e
