#pragma once

#include <functional>

// The guard of a process entry around start-up and the message loop. A
// toolkit Exception escaping `body` is reported by the exception report and
// the process then exits with 1, so no caller takes the failure for success;
// an EAbort exits 1 without a report. Returns 0 when `body` returns. Other
// exceptions pass through.
int GuardStartup(const std::function<void()>& body);
