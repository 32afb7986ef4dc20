// Time from starting a program to its window being mapped on the X display,
// and its resident memory once shown, over several interleaved runs.
//   startup_bench RUNS PROGRAM...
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

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct TRun {
  double MapMs;
  double RssMb;
};

std::optional<long> WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
  if (pidAtom == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                         &after, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  long pid = 0;
  if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
  XFree(data);
  return pid;
}

double ResidentMb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
  }
  return 0;
}

int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;  // windows come and go while they are looked at
}

std::optional<TRun> RunOnce(Display* display, const char* program) {
  const Window root = DefaultRootWindow(display);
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
        XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask);
      } else if (event.type == MapNotify) {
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
  waitpid(pid, nullptr, 0);
  XSelectInput(display, root, NoEventMask);
  XSync(display, True);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || runs < 1) {
    std::fprintf(stderr, "startup_bench: no display, or no runs\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  std::vector<std::vector<TRun>> results(static_cast<std::size_t>(argc - 2));
  for (int run = 0; run < runs; ++run) {
    for (int p = 2; p < argc; ++p) {  // interleaved, so both see the same machine
      if (auto result = RunOnce(display, argv[p])) {
        results[static_cast<std::size_t>(p - 2)].push_back(*result);
      }
    }
  }
  std::printf("%-28s %6s %10s %10s %10s %12s\n", "program", "runs", "map median", "map min",
              "map max", "RSS median");
  for (int p = 2; p < argc; ++p) {
    const auto& r = results[static_cast<std::size_t>(p - 2)];
    if (r.empty()) {
      std::printf("%-28s never mapped\n", argv[p]);
      continue;
    }
    std::vector<double> maps;
    std::vector<double> rss;
    for (const TRun& one : r) {
      maps.push_back(one.MapMs);
      rss.push_back(one.RssMb);
    }
    const std::string name = std::string(argv[p]).substr(std::string(argv[p]).rfind('/') + 1);
    std::printf("%-28s %6zu %8.1f ms %7.1f ms %7.1f ms %9.1f MB\n", name.c_str(), r.size(),
                Median(maps), *std::min_element(maps.begin(), maps.end()),
                *std::max_element(maps.begin(), maps.end()), Median(rss));
  }
  XCloseDisplay(display);
  return 0;
}
