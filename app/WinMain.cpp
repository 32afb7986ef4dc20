// The Windows program's entry. Its arguments are not consulted: the mixer
// reads no command line.
#include <windows.h>

#include "toolkit/Application.h"
#include "toolkit/StartupGuard.h"
#include "ui/Unit1.h"

int WINAPI wWinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  TApplication application;
  return GuardStartup([] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
