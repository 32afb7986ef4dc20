/*
 * Connects the toolkit's platform-neutral backend interface to Win32. One object, reached through
 * Backend() or Win32Backend(), makes the native peers for forms and controls and answers questions
 * about the screen, fonts, colours, resources and languages. It also runs the message loop:
 * messages pass through Dispatch, which offers them to the dialog manager before ordinary
 * dispatch. Ending the loop takes both a flag and a posted WM_QUIT, so that it still ends if an
 * inner loop swallows the message.
 */
#include "toolkit/win32/Win32Backend.h"

#include <cwchar>
#include <iterator>
#include <vector>

#include "toolkit/Exceptions.h"
#include "toolkit/Label.h"
#include "toolkit/win32/ModalLoops.h"
#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32ControlPeers.h"
#include "toolkit/win32/Win32FormPeer.h"

namespace win32 {
namespace {

// The cast is unchecked; it holds because CreatePeer for a form makes a TWin32FormPeer.
HWND FormWindow(TFormPeer& parent) {
  return static_cast<TWin32FormPeer&>(parent).Hwnd();
}

bool IsMinimizedShow(int show) {
  return show == SW_SHOWMINIMIZED || show == SW_MINIMIZE || show == SW_SHOWMINNOACTIVE ||
         show == SW_FORCEMINIMIZE;
}

// The top-level window of ours that should see keyboard navigation.
HWND NavigationWindow(HWND target) {
  // GA_ROOT follows parents, not owners, so a message for an edit leads to the form it sits on. A
  // message without a window gives null and skips navigation.
  HWND top = GetAncestor(target, GA_ROOT);
  if (top == nullptr) return nullptr;
  wchar_t name[32] = {};
  GetClassNameW(top, name, 32);
  return std::wstring_view(name) == L"HuebrookForm" ? top : nullptr;
}

}  // namespace

TWin32Backend::TWin32Backend() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  // wShowWindow has meaning only when this flag is set; otherwise startupShow_ keeps
  // SW_SHOWNORMAL.
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) != 0) startupShow_ = startup.wShowWindow;
}

std::unique_ptr<TFormPeer> TWin32Backend::CreatePeer(TForm& form) {
  return std::make_unique<TWin32FormPeer>(form);
}

std::unique_ptr<TEditPeer> TWin32Backend::CreatePeer(TEdit& edit, TFormPeer& parent) {
  return std::make_unique<TWin32EditPeer>(edit, FormWindow(parent));
}

std::unique_ptr<TScrollBarPeer> TWin32Backend::CreatePeer(TScrollBar& bar, TFormPeer& parent) {
  return std::make_unique<TWin32ScrollBarPeer>(bar, FormWindow(parent));
}

std::unique_ptr<TLabelPeer> TWin32Backend::CreatePeer(TLabel& label, TFormPeer& parent) {
  return std::make_unique<TWin32LabelPeer>(label, FormWindow(parent));
}

int TWin32Backend::ScreenPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  const int ppi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return ppi > 0 ? ppi : 96;
}

int TWin32Backend::TextHeight(const TFont& font, std::string_view text) {
  HFONT native = CreateNativeFont(font);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, native);
  const std::wstring wide = Widen(text);
  SIZE extent{};
  GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &extent);
  // The font must leave the device context before DeleteObject, which fails on a selected one.
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(native);
  return extent.cy;
}

std::uint32_t TWin32Backend::SystemColor(TSystemColor color) {
  return GetSysColor(static_cast<int>(color)) & 0xFFFFFF;
}

std::optional<std::string> TWin32Backend::FindResource(std::string_view name) {
  HMODULE module = GetModuleHandleW(nullptr);
  HRSRC found = ::FindResourceW(module, Widen(name).c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
  if (found == nullptr) return std::nullopt;
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded != nullptr ? LockResource(loaded) : nullptr;
  if (data == nullptr) return std::nullopt;
  // The size is passed explicitly, so null bytes within the data are kept. The string is a copy;
  // the resource memory itself needs no freeing.
  return std::string(static_cast<const char*>(data), SizeofResource(module, found));
}

std::string TWin32Backend::ExecutableName() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer size means the path was cut, so the buffer doubles, from 260 to
    // 520 and on. A failed call returns 0 and yields an empty name.
    if (length < path.size()) return Narrow(std::wstring_view(path.data(), length));
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> TWin32Backend::UiLanguages() {
  std::vector<std::string> languages;
  // Names one after another, each ended by a null, the list by another; a
  // list longer than this is cut to the user's default UI language.
  wchar_t names[256];
  ULONG count = 0;
  ULONG size = static_cast<ULONG>(std::size(names));
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names, &size)) {
    // For "en-US", "de-DE" the names start at 0 and 6, and the null at 12 ends the walk.
    for (const wchar_t* name = names; *name != L'\0'; name += wcslen(name) + 1)
      languages.push_back(Narrow(name));
  }
  if (languages.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0) {
      languages.push_back(Narrow(name));
    }
  }
  return languages;
}

void TWin32Backend::ShowErrorBox(const std::string& caption, const std::string& text) {
  MessageBoxW(appWindow_.Hwnd(), Widen(text).c_str(), Widen(caption).c_str(), MB_ICONERROR | MB_OK);
}

void TWin32Backend::Dispatch(MSG& message) {
  HWND navigation = NavigationWindow(message.hwnd);
  // IsDialogMessageW translates and dispatches what it handles, so going on would deliver the
  // message twice.
  if (navigation != nullptr && IsDialogMessageW(navigation, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void TWin32Backend::RunMessageLoop() {
  quitRequested_ = false;
  MSG message;
  // The request to end is kept as state, not only as WM_QUIT: a loop of the
  // system's running inside a dispatch (a menu, a scroll bar's tracking) can
  // take the quit message for itself and then return here.
  while (!quitRequested_ && GetMessageW(&message, nullptr, 0, 0) > 0)
    Dispatch(message);
}

bool TWin32Backend::DispatchWaiting() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // PM_REMOVE has already taken WM_QUIT off the queue; an enclosing RunMessageLoop still ends
    // through quitRequested_ when QuitMessageLoop posted it.
    if (message.message == WM_QUIT) return false;
    Dispatch(message);
  }
  return true;
}

void TWin32Backend::QuitMessageLoop() {
  EndModalLoops(nullptr);
  quitRequested_ = true;
  PostQuitMessage(0);
}

bool TWin32Backend::TakeStartupMinimized() {
  if (startupShowTaken_) return false;
  // The first call uses up the answer, whatever it is, so later shows are never treated as
  // minimised.
  startupShowTaken_ = true;
  return IsMinimizedShow(startupShow_);
}

TWin32Backend& Win32Backend() {
  // Built on the first call, which is also when the startup show state is read.
  static TWin32Backend backend;
  return backend;
}

}  // namespace win32

TBackend& Backend() {
  return win32::Win32Backend();
}
