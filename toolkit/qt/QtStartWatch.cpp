#include "toolkit/qt/QtStartWatch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/types.h>
#include <unistd.h>

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <mutex>
#include <sstream>
#include <utility>

namespace qt {
namespace {

// A Qt message held back, with where the library output stood when it came,
// so that both can be written out again in their order.
struct THeld {
  QtMsgType type;
  std::string file;
  int line;
  std::string function;
  std::string category;
  bool hasCategory;  // a message without one is written with none
  std::string text;
  off_t offset;
};

// The state of the one watch that can be active: Qt's message handler is a
// plain function and may be called from any thread.
struct TWatchState {
  std::mutex mutex;
  bool active = false;
  std::string program;
  QtMessageHandler previous = nullptr;
  int savedStderr = -1;  // the real standard error while it is captured
  int capture = -1;      // a memory file that takes standard error meanwhile
  std::vector<THeld> held;
};

TWatchState& State() {
  static TWatchState state;
  return state;
}

void WriteAll(int fd, const std::string& text) {
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    const ssize_t written = write(fd, at, left);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    at += written;
    left -= static_cast<size_t>(written);
  }
}

off_t CaptureEnd(const TWatchState& state) {
  if (state.capture < 0) return 0;
  const off_t end = lseek(state.capture, 0, SEEK_CUR);
  return end < 0 ? 0 : end;
}

std::string CapturedText(const TWatchState& state, off_t from, off_t to) {
  std::string text;
  if (state.capture < 0 || to <= from) return text;
  text.resize(static_cast<size_t>(to - from));
  const ssize_t read = pread(state.capture, text.data(), text.size(), from);
  text.resize(read < 0 ? 0 : static_cast<size_t>(read));
  return text;
}

// Qt's messages and the libraries' lines of the start so far, in order.
std::vector<TQtStartWatch::TNote> Notes(const TWatchState& state) {
  std::vector<TQtStartWatch::TNote> notes;
  off_t at = 0;
  for (const THeld& held : state.held) {
    notes.push_back({false, {}, CapturedText(state, at, held.offset)});
    at = std::max(at, held.offset);
    notes.push_back({true, held.category, held.text});
  }
  notes.push_back({false, {}, CapturedText(state, at, CaptureEnd(state))});
  return notes;
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  TWatchState& state = State();
  std::unique_lock lock(state.mutex);
  if (!state.active) {
    // A message from another thread while the watch ends.
    const QtMessageHandler previous = state.previous;
    lock.unlock();
    if (previous) previous(type, context, message);
    return;
  }
  const std::string text = message.toStdString();
  if (type == QtFatalMsg) {
    const std::string reason = TQtStartWatch::FailureReason(Notes(state), text);
    WriteAll(state.savedStderr, state.program + ": cannot start: " + reason + "\n");
    _exit(1);
  }
  state.held.push_back({type, context.file ? context.file : "", context.line,
                        context.function ? context.function : "",
                        context.category ? context.category : "", context.category != nullptr, text,
                        CaptureEnd(state)});
}

// Writes out what was held back, as it came: the captured output of the
// libraries and Qt's messages at their places in it.
void Replay(const std::string& captured, const std::vector<THeld>& held,
            QtMessageHandler previous) {
  size_t at = 0;
  for (const THeld& message : held) {
    const size_t until = std::min(captured.size(), static_cast<size_t>(message.offset));
    if (until > at) WriteAll(STDERR_FILENO, captured.substr(at, until - at));
    at = std::max(at, until);
    const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                     message.hasCategory ? message.category.c_str() : nullptr);
    if (previous) previous(message.type, context, QString::fromStdString(message.text));
  }
  if (captured.size() > at) WriteAll(STDERR_FILENO, captured.substr(at));
}

std::string Trimmed(std::string text) {
  const auto blank = [](unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back())))
    text.pop_back();
  size_t start = 0;
  while (start < text.size() && blank(static_cast<unsigned char>(text[start])))
    ++start;
  return text.substr(start);
}

// A line as a clause of the reason: no "error:" tag, no full stop, and
// the lines of a message of several joined into one.
std::string Clause(std::string line) {
  line = Trimmed(std::move(line));
  for (size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at)) {
    size_t end = at;
    while (end < line.size() && (line[end] == '\n' || line[end] == '\r'))
      ++end;
    line.replace(at, end - at, "; ");
  }
  if (line.rfind("error: ", 0) == 0) line.erase(0, 7);
  while (!line.empty() && line.back() == '.')
    line.pop_back();
  return line;
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

void AddOnce(std::vector<std::string>& parts, std::string part) {
  if (part.empty() || std::find(parts.begin(), parts.end(), part) != parts.end()) return;
  parts.push_back(std::move(part));
}

}  // namespace

std::string TQtStartWatch::FailureReason(const std::vector<TNote>& notes,
                                         const std::string& fatal) {
  // Qt's own regular expressions, which the program links already.
  static const QRegularExpression plugin(
      QStringLiteral(R"re(Could not (find|load) the Qt platform plugin "([^"]*)")re"));
  static const QRegularExpression xcbDisplay(
      QRegularExpression::anchoredPattern(QStringLiteral(R"(could not connect to display ?(.*))")));
  static const QRegularExpression wlDisplay(QRegularExpression::anchoredPattern(
      QStringLiteral(R"(Failed to create wl_display(?: \((.*)\))?)")));

  // One reason per platform Qt tried (QT_QPA_PLATFORM may list several).
  std::vector<std::string> attempts;
  bool unknownPlugin = false;
  std::string head;  // what failed: a connection
  // What was said since, in order: why, as the libraries (or the connection's
  // error) said it, and Qt's other warnings, which count when there is no head.
  std::vector<std::pair<bool, std::string>> said;
  // What is known since the last platform's failure, as one clause.
  const auto gathered = [&] {
    std::vector<std::string> clauses;
    for (const auto& [warning, clause] : said) {
      if (!warning || head.empty()) AddOnce(clauses, clause);
    }
    std::string reason = Joined(clauses, "; ");
    if (!head.empty()) reason = clauses.empty() ? head : head + " (" + reason + ")";
    head.clear();
    said.clear();
    return reason;
  };
  const auto finish = [&](std::string fallback) {
    std::string reason = gathered();
    AddOnce(attempts, reason.empty() ? std::move(fallback) : reason);
  };

  for (const TNote& note : notes) {
    if (!note.fromQt) {
      std::istringstream lines(note.text);
      for (std::string line; std::getline(lines, line);) {
        if (const std::string clause = Clause(line); !clause.empty())
          said.emplace_back(false, clause);
      }
      continue;
    }
    const std::string text = Trimmed(note.text);
    const QString qtText = QString::fromStdString(text);
    QRegularExpressionMatch match;
    if (match = plugin.match(qtText); match.hasMatch()) {
      if (match.captured(1) == QLatin1String("find")) {
        unknownPlugin = true;
        head.clear();
        said.clear();
        finish("no Qt platform plugin named \"" + match.captured(2).toStdString() + "\"");
      } else {
        finish("the Qt platform plugin \"" + match.captured(2).toStdString() +
               "\" could not start");
      }
    } else if (note.category == "qt.qpa.xcb" &&
               (match = xcbDisplay.match(qtText), match.hasMatch())) {
      head = !match.captured(1).isEmpty()
                 ? "could not connect to display " + match.captured(1).toStdString()
                 : "could not connect to an X display: DISPLAY is not set";
    } else if (match = wlDisplay.match(qtText); match.hasMatch()) {
      const QString name = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
      head = "could not connect to Wayland display " + name.toStdString();
      if (!match.captured(1).isEmpty()) said.emplace_back(false, match.captured(1).toStdString());
    } else if (const std::string clause = Clause(text); !clause.empty()) {
      said.emplace_back(true, clause);
    }
  }
  AddOnce(attempts, gathered());

  const bool noPlatform =
      fatal.find("no Qt platform plugin could be initialized") != std::string::npos;
  std::string reason = Joined(attempts, "; ");
  if (!noPlatform || reason.empty()) {
    // A platform started and failed later (it has no screen for the window,
    // say), or Qt said nothing before: the fatal message says what, the
    // others why.
    const std::string what = Clause(fatal.substr(0, fatal.find('\n')));
    reason = reason.empty() || reason == what ? what : what + " (" + reason + ")";
  }
  static const QRegularExpression available(
      QStringLiteral(R"(Available platform plugins are: ([^\n]*?)\.?\s*$)"));
  if (noPlatform && unknownPlugin) {
    if (const auto match = available.match(QString::fromStdString(fatal)); match.hasMatch())
      reason += " (available: " + match.captured(1).toStdString() + ")";
  }
  return reason;
}

TQtStartWatch::TQtStartWatch(std::string program) {
  TWatchState& state = State();
  std::lock_guard lock(state.mutex);
  state.program = std::move(program);
  state.held.clear();
  // Standard error goes to a memory file meanwhile, so that no library's
  // line reaches the user before it is known whether the start fails.
  const int capture = memfd_create("huebrook-start", MFD_CLOEXEC);
  const int saved = capture >= 0 ? fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3) : -1;
  if (capture >= 0 && saved >= 0 && dup2(capture, STDERR_FILENO) >= 0) {
    state.capture = capture;
    state.savedStderr = saved;
  } else {
    if (capture >= 0) close(capture);
    if (saved >= 0) close(saved);
    state.capture = -1;
    state.savedStderr = STDERR_FILENO;
  }
  state.active = true;
  state.previous = qInstallMessageHandler(Handle);
}

void TQtStartWatch::PlatformStood() {
  TWatchState& state = State();
  std::lock_guard lock(state.mutex);
  // The memory file keeps what was captured, for a reason or to write out.
  if (state.savedStderr != STDERR_FILENO) {
    dup2(state.savedStderr, STDERR_FILENO);
    close(state.savedStderr);
    state.savedStderr = STDERR_FILENO;
  }
}

TQtStartWatch::~TQtStartWatch() {
  PlatformStood();
  TWatchState& state = State();
  std::vector<THeld> held;
  std::string captured;
  QtMessageHandler previous = nullptr;
  {
    std::lock_guard lock(state.mutex);
    state.active = false;
    qInstallMessageHandler(state.previous);
    captured = CapturedText(state, 0, CaptureEnd(state));
    if (state.capture >= 0) close(state.capture);
    state.capture = -1;
    held.swap(state.held);
    previous = state.previous;
  }
  Replay(captured, held, previous);
}

}  // namespace qt
