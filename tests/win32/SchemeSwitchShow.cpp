// The mixer window of huebrook.exe, built the same way in this process, held
// still for two pictures: mixed as in the other pictures in the light scheme
// it starts with, then in a high-contrast black scheme switched while it is
// open. scripts/screenshots-win32.sh takes them from the X screen.
//   scheme_switch_show <folder>
// It makes <folder>\light.ready when the light window is painted and waits
// for light.done; then dark.ready and dark.done the same way; then it closes.
#include <windows.h>

#include <cstdio>
#include <string>

#include "ColourScheme.h"
#include "toolkit/Application.h"
#include "ui/Unit1.h"

namespace {

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Touch(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

// Whether the form's ground shows the scheme's button face.
bool Painted() {
  HWND form = FindWindowW(L"HuebrookForm", nullptr);
  if (form == nullptr) return false;
  HDC dc = GetDC(form);
  const COLORREF ground = GetPixel(dc, 1, 1);
  ReleaseDC(form, dc);
  return ground == GetSysColor(COLOR_BTNFACE);
}

// One picture: painted, announced, and held until it is taken.
bool Hold(const std::wstring& folder, const wchar_t* name) {
  if (!scheme::PumpUntil(Painted)) return false;
  if (!Touch(folder + L"\\" + name + L".ready")) return false;
  const std::wstring done = folder + L"\\" + name + L".done";
  return scheme::PumpUntil([&] { return Exists(done); }, 60000);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fputs("usage: scheme_switch_show <folder>\n", stderr);
    return 2;
  }
  const std::wstring folder = argv[1];
  const scheme::TScheme start = scheme::Current(scheme::HighContrastBlack());
  TApplication application;
  Application->Initialize();
  Application->CreateForm(Form1);
  Form1->Show();
  Form1->Edit1->SetText("255");
  Form1->Edit2->SetText("128");
  // As after typing it: the caret at the end of the green field.
  Form1->Edit2->SetFocus();
  bool held = Hold(folder, L"light");
  held = held && scheme::Apply(scheme::HighContrastBlack()) && Hold(folder, L"dark");
  scheme::Apply(start);
  Form1->Close();
  if (!held) std::fputs("scheme_switch_show: a picture was not taken\n", stderr);
  return held ? 0 : 1;
}
