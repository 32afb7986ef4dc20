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
  qt::TQtSession session;
  TApplication application;
  return GuardStartup([] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
