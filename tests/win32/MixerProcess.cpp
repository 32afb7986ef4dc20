/*
 * Runs a program as a separate process, feeds it keyboard and mouse input through the system
 * queue, and reads its windows back from outside. The constructor starts the process, waits for
 * its form and sorts the child windows into roles, which the reading methods then rely on. Input
 * goes through Send to whatever window has the focus or lies under the pointer, so a test calls
 * Ready first to bring the form to the front. Effects arrive asynchronously, so the Await methods
 * compare repeated readings with an expected value. AwaitExit records that the process ended,
 * which tells the destructor whether it may still have to kill it.
 */
#include "MixerProcess.h"

#include <oleacc.h>

#include <algorithm>
#include <stdexcept>

#include "toolkit/win32/InputEvents.h"

namespace e2e {
namespace {

using win32::MouseInput;

// One SendInput call keeps a chord's events together, with no other input in between. SendInput
// wants a writable array, hence the vector by value.
void Send(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Sleep(30);
}

struct TFind {
  DWORD Pid;
  const wchar_t* Class;
  HWND Found;
};

// Returning FALSE stops the enumeration at the first match. EnumWindows then returns FALSE too, so
// the caller looks at Found and not at that result.
BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM param) {
  auto* find = reinterpret_cast<TFind*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == find->Pid && ClassOf(hwnd) == find->Class) {
    find->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// Wine shows the Unix root as drive Z:, so "/a/b.exe" becomes "Z:\a\b.exe". Each byte is widened
// by itself, with no decoding, so the path has to be ASCII.
std::wstring ProgramPath(const char* unixPath) {
  std::wstring path = L"Z:";
  for (const char* c = unixPath; *c != '\0'; ++c)
    path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// The tick count in the directory's name keeps copies of different runs apart. A directory that
// could not be made shows up as a failed copy, which throws.
std::wstring CopyAs(const std::wstring& program, const std::wstring& name) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring dir = std::wstring(temp) + L"huebrook-e2e-" + std::to_wstring(GetTickCount());
  CreateDirectoryW(dir.c_str(), nullptr);
  const std::wstring copy = dir + L"\\" + name;
  if (!CopyFileW(program.c_str(), copy.c_str(), FALSE)) throw std::runtime_error("copy failed");
  return copy;
}

// WM_GETTEXT is sent because GetWindowText does not fetch the text of a control in another
// process. The timeout keeps a hung program from hanging the test. The buffer holds 511 characters
// and the terminator; longer text is cut.
std::wstring Text(HWND hwnd) {
  wchar_t buffer[512] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG,
                      2000, &got);
  return std::wstring(buffer, got);
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  return name;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

POINT Middle(HWND hwnd) {
  const RECT r = WindowRect(hwnd);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A bar too short for two full arrows splits its width between them: with a system arrow of 17, a
// bar 20 wide gives 10.
int ArrowWidth(HWND bar) {
  const RECT r = WindowRect(bar);
  return std::min<int>(GetSystemMetrics(SM_CXHSCROLL), (r.right - r.left) / 2);
}

// A negative x counts from the right edge. For a bar from 100 to 300, 5 gives 105 and -5 gives
// 295; the right edge itself is outside the bar, so -1 is its last pixel.
POINT OnBar(HWND bar, int x) {
  const RECT r = WindowRect(bar);
  return {x < 0 ? r.right + x : r.left + x, (r.top + r.bottom) / 2};
}

RECT ClientRectOnScreen(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// What cannot be read keeps the default of TAccessible, so a failure shows as a mismatch in the
// test and not as an exception.
TAccessible ReadAccessible(HWND hwnd) {
  TAccessible read;
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccessible* object = nullptr;
  if (SUCCEEDED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(OBJID_CLIENT),
                                           __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&object))) &&
      object != nullptr) {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    // Takes over the BSTR and frees it; a null BSTR counts as an empty string.
    auto take = [](BSTR text) {
      std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
      SysFreeString(text);
      return taken;
    };
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(self, &text))) read.Name = take(text);
    text = nullptr;
    if (SUCCEEDED(object->get_accValue(self, &text))) read.Value = take(text);
    VARIANT role{};
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) read.Role = role.lVal;
    object->Release();
  }
  // Only a successful CoInitializeEx is balanced, S_FALSE included. A thread already in another
  // COM mode gets an error there and must not be uninitialised here. The object is released before
  // this.
  if (SUCCEEDED(com)) CoUninitialize();
  return read;
}

void Keys(std::initializer_list<WORD> modifiers, WORD vk) {
  Send(win32::ChordInputs(modifiers, vk));
}

// Sends UTF-16 units in place of key codes, so the result does not depend on the keyboard layout.
void Type(const std::wstring& text) {
  for (wchar_t c : text) {
    std::vector<INPUT> inputs;
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0u);
      inputs.push_back(input);
    }
    Send(inputs);
  }
}

void MouseMove(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  // Absolute coordinates divide the screen into 65536 parts. Rounding up makes the conversion back
  // to pixels land on the same pixel: at width 1000, x = 1 gives 66, and 66 * 1000 / 65536 is 1,
  // while 65 would give 0. The product needs 64 bits from x = 32768 on.
  move.mi.dx = static_cast<LONG>((static_cast<long long>(screen.x) * 65536 + width - 1) / width);
  move.mi.dy = static_cast<LONG>((static_cast<long long>(screen.y) * 65536 + height - 1) / height);
  Send({move});
  // A button pressed next is pressed where the system has the pointer.
  Await<bool>(
      [&] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == screen.x && at.y == screen.y;
      },
      true);
}

void ParkPointer() {
  MouseMove({GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1});
}

void MouseDown() {
  Send({MouseInput(MOUSEEVENTF_LEFTDOWN)});
}

void MouseUp() {
  Send({MouseInput(MOUSEEVENTF_LEFTUP)});
}

void Click(POINT screen) {
  MouseMove(screen);
  MouseDown();
  MouseUp();
  // Far enough apart in time that two clicks never make a double click.
  Sleep(GetDoubleClickTime() + 20);
}

// Looks at least once, even with a timeout of 0. The unsigned difference of ticks stays right when
// the counter wraps.
HWND AwaitWindow(DWORD pid, const wchar_t* windowClass, int timeoutMs) {
  const DWORD start = GetTickCount();
  do {
    TFind find{pid, windowClass, nullptr};
    EnumWindows(&FindTopLevel, reinterpret_cast<LPARAM>(&find));
    if (find.Found != nullptr) return find.Found;
    Sleep(10);
  } while (GetTickCount() - start < static_cast<DWORD>(timeoutMs));
  return nullptr;
}

TMixerProcess::TMixerProcess(const std::wstring& program, const std::wstring& arguments, int show) {
  ParkPointer();
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (show >= 0) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(show);
  }
  // Quoted so that a path with spaces stays one argument. CreateProcessW may write to the command
  // line, so it gets the string's own buffer.
  std::wstring commandLine = L"\"" + program + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info_)) {
    throw std::runtime_error("the program did not start");
  }
  form_ = AwaitWindow(info_.dwProcessId, L"HuebrookForm");
  // No exception here: Shown reports the missing form, and the destructor still ends the process.
  if (form_ == nullptr) return;
  thread_ = GetWindowThreadProcessId(form_, nullptr);
  // Shown means the window and its controls are all there.
  const DWORD start = GetTickCount();
  // Running out of time is not an error here either; Shown tells which part is missing. With an
  // explicit show state visibility is not awaited, since that state may be a hidden one.
  while (GetTickCount() - start < static_cast<DWORD>(kPatienceMs)) {
    FindControls();
    if (bars_.size() == 3 && fields_.size() == 3 && markers_.size() == 3 && value_ != nullptr &&
        (show >= 0 || IsWindowVisible(form_))) {
      break;
    }
    Sleep(10);
  }
}

// A process still running is killed and waited for, so that its windows do not linger into the
// next test.
TMixerProcess::~TMixerProcess() {
  if (!ended_ && info_.hProcess != nullptr &&
      WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
    TerminateProcess(info_.hProcess, 99);
    WaitForSingleObject(info_.hProcess, 5000);
  }
  if (info_.hProcess != nullptr) CloseHandle(info_.hProcess);
  if (info_.hThread != nullptr) CloseHandle(info_.hThread);
}

// Tells controls of one class apart by their place on the form. Edits with tops 10, 40, 70, 100
// and 100 become the three fields and, from left to right, the hex and value fields; the lowest of
// four statics is the swatch. Any other count leaves the fields and markers empty, and the
// constructor tries again.
void TMixerProcess::FindControls() {
  bars_.clear();
  fields_.clear();
  markers_.clear();
  std::vector<HWND> edits;
  std::vector<HWND> statics;
  for (HWND child = GetWindow(form_, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    const std::wstring kind = ClassOf(child);
    if (kind == L"ScrollBar") bars_.push_back(child);
    if (kind == L"Edit") edits.push_back(child);
    if (kind == L"Static") statics.push_back(child);
  }
  auto byTop = [](HWND a, HWND b) { return WindowRect(a).top < WindowRect(b).top; };
  auto byLeft = [](HWND a, HWND b) { return WindowRect(a).left < WindowRect(b).left; };
  std::sort(bars_.begin(), bars_.end(), byTop);
  std::sort(edits.begin(), edits.end(), byTop);
  std::sort(statics.begin(), statics.end(), byTop);
  if (edits.size() != 5 || statics.size() != 4) return;
  fields_.assign(edits.begin(), edits.begin() + 3);
  std::sort(edits.begin() + 3, edits.end(), byLeft);
  hex_ = edits[3];
  value_ = edits[4];
  markers_.assign(statics.begin(), statics.begin() + 3);
  swatch_ = statics[3];
}

int TMixerProcess::Position(HWND bar) const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  GetScrollInfo(bar, SB_CTL, &info);
  return info.nPos;
}

// GetFocus would see only the calling thread's input queue, so the form's thread is asked about.
HWND TMixerProcess::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(thread_, &info);
  return info.hwndFocus;
}

// Reads the screen itself, so the window must be visible and its middle uncovered.
COLORREF TMixerProcess::ShownColor(HWND hwnd) const {
  const RECT r = ClientRectOnScreen(hwnd);
  HDC screen = GetDC(nullptr);
  const COLORREF pixel = GetPixel(screen, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  ReleaseDC(nullptr, screen);
  return pixel;
}

COLORREF TMixerProcess::AwaitColor(HWND hwnd, COLORREF expected) const {
  return Await<COLORREF>([&] { return ShownColor(hwnd); }, expected);
}

COLORREF TMixerProcess::AwaitGround(HWND field, COLORREF expected) const {
  return Await<COLORREF>(
      [&] {
        const RECT r = ClientRectOnScreen(field);
        HDC screen = GetDC(nullptr);
        // Just inside the top right corner, since the middle of a field may hit a character.
        const COLORREF pixel = GetPixel(screen, r.right - 2, r.top + 1);
        ReleaseDC(nullptr, screen);
        return pixel;
      },
      expected);
}

std::wstring TMixerProcess::AwaitText(HWND hwnd, const std::wstring& expected) const {
  return Await<std::wstring>([&] { return Text(hwnd); }, expected);
}

int TMixerProcess::AwaitPosition(HWND bar, int expected) const {
  return Await<int>([&] { return Position(bar); }, expected);
}

HWND TMixerProcess::AwaitFocus(HWND expected) const {
  return Await<HWND>([&] { return Focus(); }, expected);
}

::testing::AssertionResult TMixerProcess::Shown() const {
  if (form_ == nullptr) return ::testing::AssertionFailure() << "no form window";
  if (bars_.size() != 3 || fields_.size() != 3 || markers_.size() != 3 || value_ == nullptr) {
    return ::testing::AssertionFailure() << "the form's controls are not all there";
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TMixerProcess::Ready() const {
  ::testing::AssertionResult shown = Shown();
  // Must come before Bar(0), which needs the bars to have been found.
  if (!shown) return shown;
  Activate();
  if (GetForegroundWindow() != form_) {
    return ::testing::AssertionFailure() << "the form did not come to the front";
  }
  if (AwaitFocus(Bar(0)) != Bar(0)) {
    return ::testing::AssertionFailure() << "the focus is not on ScrollBar1";
  }
  return ::testing::AssertionSuccess();
}

// The keys go to the foreground window, so the form must be in front; CloseByMessage works without
// that.
int TMixerProcess::CloseByAltF4() {
  Keys({VK_MENU}, VK_F4);
  return AwaitExit();
}

int TMixerProcess::CloseByMessage() {
  PostMessageW(form_, WM_CLOSE, 0, 0);
  return AwaitExit();
}

void TMixerProcess::Activate() const {
  SetForegroundWindow(form_);
  Await<HWND>([&] { return GetForegroundWindow(); }, form_);
}

int TMixerProcess::AwaitExit(int timeoutMs) {
  if (WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0) {
    // Still running: ended_ stays false, so the destructor kills the process.
    return -1;
  }
  DWORD status = 0;
  GetExitCodeProcess(info_.hProcess, &status);
  ended_ = true;
  return static_cast<int>(status);
}

}  // namespace e2e
