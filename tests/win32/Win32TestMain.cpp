// GoogleTest's main for the Windows test programs.
//
// GoogleTest on Windows starts a thread that waits for the end of each
// thread that asserts, to free that thread's values. Under Wine 8 a thread
// that the process's end kills while it is still starting up takes the whole
// process down with SIGSEGV, after every test has passed and said so; under
// load that happens to about one run in 250. So the tests run on a thread of
// their own, and the process ends only after GoogleTest's threads have seen
// it end and finished too.
#include <gtest/gtest.h>
#include <windows.h>

// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <vector>

namespace {

struct TRun {
  int Argc;
  char** Argv;
  int Status = 1;
};

DWORD WINAPI RunTests(void* param) {
  auto* run = static_cast<TRun*>(param);
  ::testing::InitGoogleTest(&run->Argc, run->Argv);
  run->Status = RUN_ALL_TESTS();
  return 0;
}

// The process's threads but this one.
std::vector<DWORD> OtherThreads() {
  std::vector<DWORD> threads;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return threads;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Thread32First(snapshot, &entry); more;
       more = ::Thread32Next(snapshot, &entry)) {
    if (entry.th32OwnerProcessID == ::GetCurrentProcessId() &&
        entry.th32ThreadID != ::GetCurrentThreadId())
      threads.push_back(entry.th32ThreadID);
  }
  ::CloseHandle(snapshot);
  return threads;
}

}  // namespace

int main(int argc, char** argv) {
  TRun run{argc, argv};
  HANDLE tests = ::CreateThread(nullptr, 0, RunTests, &run, 0, nullptr);
  if (!tests) {
    RunTests(&run);
    return run.Status;
  }
  ::WaitForSingleObject(tests, INFINITE);
  ::CloseHandle(tests);
  // Each of GoogleTest's threads ends soon after the one it waits for; a
  // generous deadline keeps a stuck one from holding the run.
  for (DWORD id : OtherThreads()) {
    if (HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, id)) {
      ::WaitForSingleObject(thread, 30000);
      ::CloseHandle(thread);
    }
  }
  return run.Status;
}
