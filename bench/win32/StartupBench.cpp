// Start-up time under the same conditions for two programs: from
// CreateProcess to their window being shown, then closed again, alternating
// runs so that both see the same warm system; and each one's working set
// at that moment. The last program is set against each other one, and
// against the first beside the goal.
//
// The goal is judged on the median of the per-round ratios: in each round
// the last program's time over the other's, both started in the same round.
// On a virtual machine the same work runs at speeds far apart from one
// moment to the next (a fixed arithmetic loop takes 10 to 18 ms), often
// clustering at two, so a median of times jumps with the share of starts
// that ran slowly. A round where both ran at one speed gives the ratio of
// the programs' own costs, and the rounds where they did not fall evenly
// above and below it, so the median of the ratios stays near it. The ratio
// of the medians is printed beside it.
//   startup_bench <rounds> <goal> <name> <program> <window class> [<name> <program> <class>]...
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct TFind {
  DWORD Pid;
  const wchar_t* Class;
  HWND Found;
};

BOOL CALLBACK FindShown(HWND hwnd, LPARAM param) {
  auto* find = reinterpret_cast<TFind*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, 64);
  if (pid == find->Pid && find->Class == std::wstring(name) && IsWindowVisible(hwnd)) {
    find->Found = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Milliseconds from CreateProcess to the window shown; negative on failure.
// `workingSet`: the program's working set in KiB once its window is shown.
double TimeOne(const std::wstring& program, const std::wstring& windowClass,
               double* workingSet = nullptr) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  std::wstring commandLine = L"\"" + program + L"\"";
  LARGE_INTEGER frequency;
  LARGE_INTEGER begin;
  LARGE_INTEGER end;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&begin);
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      nullptr, &startup, &info)) {
    return -1;
  }
  TFind find{info.dwProcessId, windowClass.c_str(), nullptr};
  for (int i = 0; i < 20000 && find.Found == nullptr; ++i) {
    EnumWindows(&FindShown, reinterpret_cast<LPARAM>(&find));
    // A millisecond between looks: polling flat out keeps Wine's single
    // server busy with the poller's requests and slows the program measured
    // by as much as it asks of the server itself.
    if (find.Found == nullptr) Sleep(1);
  }
  QueryPerformanceCounter(&end);
  // Wine fills in no private memory for another process: the working set is
  // the figure it gives.
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (workingSet != nullptr) {
    const bool measured =
        find.Found != nullptr && GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory);
    *workingSet = measured ? static_cast<double>(memory.WorkingSetSize) / 1024.0 : -1;
  }
  if (find.Found != nullptr) PostMessageW(find.Found, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0)
    TerminateProcess(info.hProcess, 1);
  CloseHandle(info.hProcess);
  CloseHandle(info.hThread);
  if (find.Found == nullptr) return -1;
  return static_cast<double>(end.QuadPart - begin.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

// The values that are not negative, in ascending order.
std::vector<double> SortedValid(const std::vector<double>& values) {
  std::vector<double> valid;
  for (double v : values)
    if (v >= 0) valid.push_back(v);
  std::sort(valid.begin(), valid.end());
  return valid;
}

std::wstring WindowsPath(const std::wstring& path) {
  if (path.empty() || path[0] != L'/') return path;
  std::wstring windows = L"Z:" + path;
  std::replace(windows.begin(), windows.end(), L'/', L'\\');
  return windows;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 6 || (argc - 3) % 3 != 0) {
    std::fprintf(stderr, "usage: startup_bench <rounds> <goal> (<name> <program> <class>)...\n");
    return 2;
  }
  const int rounds = std::max(1, _wtoi(argv[1]));
  const double goal = _wtof(argv[2]);
  struct TProgram {
    std::wstring Name, Path, Class;
    std::vector<double> Times;   // one per round: the time, or -1 for a failed start
    std::vector<double> Memory;  // the working set in KiB, by round likewise
  };
  std::vector<TProgram> programs;
  for (int i = 3; i + 2 < argc; i += 3)
    programs.push_back({argv[i], WindowsPath(argv[i + 1]), argv[i + 2], {}, {}});
  // One run of each first, not counted: the first start of anything is cold.
  for (TProgram& p : programs)
    TimeOne(p.Path, p.Class);
  // The order turns round every round, so that no program always starts
  // just after the same other one has closed.
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < programs.size(); ++i) {
      TProgram& p = programs[round % 2 == 0 ? i : programs.size() - 1 - i];
      double memory = -1;
      p.Times.push_back(TimeOne(p.Path, p.Class, &memory));
      p.Memory.push_back(memory);
    }
  }
  std::printf("start to window shown, %d runs each, alternating:\n", rounds);
  std::vector<double> medians;
  for (const TProgram& p : programs) {
    const std::vector<double> times = SortedValid(p.Times);
    if (times.empty()) {
      std::printf("  %-14ls  no window\n", p.Name.c_str());
      medians.push_back(0);
      continue;
    }
    medians.push_back(times[times.size() / 2]);
    std::printf("  %-14ls  median %7.1f ms   min %7.1f ms   max %7.1f ms\n", p.Name.c_str(),
                medians.back(), times.front(), times.back());
  }
  std::printf("working set with the window shown, median:\n");
  for (const TProgram& p : programs) {
    const std::vector<double> memory = SortedValid(p.Memory);
    if (memory.empty()) continue;
    std::printf("  %-14ls  %7.0f KiB\n", p.Name.c_str(), memory[memory.size() / 2]);
  }
  // The last program against each other one; the goal is against the first.
  // Figures only: a goal missed on a busy machine fails nothing.
  const std::size_t last = programs.size() - 1;
  for (std::size_t i = 0; i < last; ++i) {
    std::vector<double> byRound;
    for (std::size_t round = 0; round < programs[last].Times.size(); ++round) {
      const double mine = programs[last].Times[round];
      const double theirs = programs[i].Times[round];
      byRound.push_back(mine > 0 && theirs > 0 ? mine / theirs : -1);
    }
    // Empty unless both programs showed a window, so both medians are then set.
    const std::vector<double> ratios = SortedValid(byRound);
    if (ratios.empty()) continue;
    const double ratio = ratios[ratios.size() / 2];
    std::printf("  %ls / %ls: ratio %.3f, quartiles %.3f-%.3f, ratio of medians %.3f",
                programs[last].Name.c_str(), programs[i].Name.c_str(), ratio,
                ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4],
                medians[last] / medians[i]);
    if (i == 0) std::printf(" (goal: at most %.2f): %s", goal, ratio <= goal ? "met" : "missed");
    std::printf("\n");
  }
  return 0;
}
