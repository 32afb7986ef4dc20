// Time from starting a program to its window being mapped on the X display,
// and its resident memory once shown, over several interleaved runs; with two
// programs, the first's medians over the second's. --rows adds those two
// figures to a table (scripts/bench.sh).
//   startup_bench [--rows=FILE] RUNS PROGRAM...
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It is handed to each child, which so gets the same
// display and settings as the benchmark.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// One successful start: milliseconds from just before the spawn to the recognised map event, and
// resident memory in units of 1024 kB.
struct TRun {
  double MapMs;
  double RssMb;
};

std::optional<long> WindowPid(Display* display, Window window) {
  // True asks only for an existing atom, so None means that no client has used the property name
  // yet.
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length of 1 is counted in 32-bit units, enough for one process id. A missing property
  // still returns Success, but with null data.
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                         &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  long pid = 0;
  // Xlib hands out 32-bit items as an array of long, even where long has 64 bits. Any other shape
  // leaves pid at 0, which matches no spawned child.
  if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
  XFree(data);
  return pid;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // The number follows the six characters of the label, and strtod skips the blanks before it
    // and stops at the unit: "VmRSS: 51200 kB" gives 50.
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

// Xlib's default handler would end the whole benchmark when a window is destroyed between its
// event and a request about it.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // windows come and go while they are looked at
}

// Starts the program, waits for a window carrying its process id to be mapped, samples its memory
// and ends it. The result is empty if the spawn fails or no such window appears within 20 seconds.
// A launcher that starts the real program under another process id would not be recognised.
std::optional<TRun> RunOnce(Display* display, const char* program) {
  const Window root = DefaultRootWindow(display);
  // Events are selected before the spawn, so that an early window is not missed, and the sync
  // throws away what is still queued from before.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, True);

  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid = 0;
  const Clock::time_point start = Clock::now();
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) return std::nullopt;

  std::optional<double> mapped;
  const int fd = ConnectionNumber(display);
  while (!mapped && Clock::now() - start < std::chrono::seconds(20)) {
    while (!mapped && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        // A window manager may move the window into a frame, after which the root no longer hears
        // of its mapping. Listening on the window itself still brings the MapNotify.
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
      } else if (event.type == MapNotify) {
        // Other programs' windows and window manager frames can be mapped meanwhile, so the owner
        // is checked before the clock is read.
        const auto owner = WindowPid(display, event.xmap.window);
        if (owner && *owner == pid) {
          mapped = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
      }
    }
    if (mapped) break;
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    // The wait starts only once Xlib's own queue is empty, since select sees just the socket. It
    // lasts at most 20 ms, so the 20-second limit is still checked when nothing arrives.
    timeval wait{0, 20000};
    select(fd + 1, &read, nullptr, nullptr, &wait);
  }
  std::optional<TRun> run;
  if (mapped) {
    // Resident memory once the window has painted itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    run = TRun{*mapped, ResidentMb(pid)};
  }
  kill(pid, SIGTERM);
  // Waiting for the exit reaps the child and keeps it from running alongside the next one
  // measured.
  waitpid(pid, nullptr, 0);
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  return run;
}

// Takes a copy, because it sorts, and needs at least one value. For an even count it averages the
// middle two: 1, 2, 3 and 10 give 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median of `values` with their whole spread, as "median [min-max]".
std::string Figure(const std::vector<double>& values, const char* unit) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  char text[64];
  std::snprintf(text, sizeof text, "%.1f %s [%.1f-%.1f]", Median(values), unit, *low, *high);
  return text;
}

std::string NameOf(const char* path) {
  const std::string whole(path);
  // Without a slash rfind returns npos, and adding 1 wraps to 0, so the whole name is kept.
  return whole.substr(whole.rfind('/') + 1);
}

}  // namespace

int main(int argc, char** argv) {
  std::string rowsPath;
  int first = 1;
  if (argc > 1 && std::string(argv[1]).rfind("--rows=", 0) == 0) {
    rowsPath = std::string(argv[1]).substr(7);
    first = 2;
  }
  if (argc - first < 2) {
    std::fprintf(stderr, "usage: %s [--rows=FILE] RUNS PROGRAM...\n", argv[0]);
    return 2;
  }
  // Text that is not a number becomes 0 and is turned away by the check on runs below.
  const int runs = std::atoi(argv[first]);
  const std::vector<const char*> programs(argv + first + 1, argv + argc);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || runs < 1) {
    std::fprintf(stderr, "startup_bench: no display, or no runs\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  // One run of each first, not counted: the first start reads from disk.
  for (const char* program : programs)
    RunOnce(display, program);
  // One list per program. A run that fails adds nothing, so the lists may differ in length, and
  // the count printed is that of successful runs.
  std::vector<std::vector<TRun>> results(programs.size());
  for (int run = 0; run < runs; ++run) {
    // Interleaved, so that all see the same machine, and the order turned
    // about every run (ABBA), so that none always goes first.
    for (std::size_t turn = 0; turn < programs.size(); ++turn) {
      // With two programs the order is 0, 1 in even runs and 1, 0 in odd ones.
      const std::size_t p = run % 2 == 0 ? turn : programs.size() - 1 - turn;
      if (auto result = RunOnce(display, programs[p])) results[p].push_back(*result);
    }
  }
  XCloseDisplay(display);

  std::printf("%-16s %6s %34s %30s\n", "program", "runs", "map: median [min-max], IQR",
              "RSS: median [min-max]");
  std::vector<double> mapMedians;
  std::vector<double> rssMedians;
  std::vector<std::string> mapFigures;
  std::vector<std::string> rssFigures;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    const std::vector<TRun>& r = results[p];
    if (r.empty()) {
      std::printf("%-16s never mapped\n", NameOf(programs[p]).c_str());
      // A program without a single result ends the benchmark before any ratio is worked out or row
      // written.
      return 1;
    }
    std::vector<double> maps;
    std::vector<double> rss;
    for (const TRun& one : r) {
      maps.push_back(one.MapMs);
      rss.push_back(one.RssMb);
    }
    // The quartiles are picked by position, without interpolation, so the times must be sorted
    // first. Ten runs give the elements at 2 and 7; a single run gives the same one twice.
    std::sort(maps.begin(), maps.end());
    const double q1 = maps[maps.size() / 4];
    const double q3 = maps[maps.size() * 3 / 4];
    mapMedians.push_back(Median(maps));
    rssMedians.push_back(Median(rss));
    mapFigures.push_back(Figure(maps, "ms"));
    rssFigures.push_back(Figure(rss, "MB"));
    char iqr[32];
    std::snprintf(iqr, sizeof iqr, ", %.1f-%.1f", q1, q3);
    std::printf("%-16s %6zu %34s %30s\n", NameOf(programs[p]).c_str(), r.size(),
                (mapFigures.back() + iqr).c_str(), rssFigures.back().c_str());
  }
  // Ratios are the first program's median over the second's, so below 1 the first is quicker or
  // smaller. The targets are only printed: missing one does not change the exit status.
  if (programs.size() == 2) {
    const double mapRatio = mapMedians[0] / mapMedians[1];
    const double rssRatio = rssMedians[0] / rssMedians[1];
    std::printf("%s / %s: start-up %.3fx (target <= 1.05x), memory %.3fx (target <= 1.03x)\n",
                NameOf(programs[0]).c_str(), NameOf(programs[1]).c_str(), mapRatio, rssRatio);
    if (!rowsPath.empty()) {
      // Opened for appending, so rows already in the table stay.
      if (std::FILE* rows = std::fopen(rowsPath.c_str(), "a")) {
        std::fprintf(rows, "start-up to the window mapped\t%s\t%s\t%.3fx\t<= 1.05x\n",
                     mapFigures[0].c_str(), mapFigures[1].c_str(), mapRatio);
        std::fprintf(rows, "resident memory once shown\t%s\t%s\t%.3fx\t<= 1.03x\n",
                     rssFigures[0].c_str(), rssFigures[1].c_str(), rssRatio);
        std::fclose(rows);
      }
    }
  }
  return 0;
}
