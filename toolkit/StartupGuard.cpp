/*
 * Runs `body` and maps its outcome to an exit code, with the quiet EAbort handler tried before the
 * reporting one.
 */
#include "toolkit/StartupGuard.h"

#include "toolkit/Application.h"
#include "toolkit/Exceptions.h"

int GuardStartup(const std::function<void()>& body) {
  try {
    body();
    return 0;
  } catch (const EAbort&) {
    return 1;
  } catch (const Exception& e) {
    ReportException(e.what());
    return 1;
  }
}
