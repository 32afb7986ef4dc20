// The Linux process entry. The command line is not consulted.
#include <cstdio>

#include "toolkit/Application.h"
#include "toolkit/StartupGuard.h"
#include "toolkit/qt/QtSession.h"
#include "ui/Unit1.h"

int main() {
  if (const auto problem = qt::TQtSession::DisplayProblem()) {
    std::fprintf(stderr, "huebrook: cannot start: %s\n", problem->c_str());
    return 1;
  }
  // The installed desktop entry's name, which a Wayland window carries.
  qt::TQtSession session("io.github.huebrook.Huebrook");
  TApplication application;
  return GuardStartup([] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
