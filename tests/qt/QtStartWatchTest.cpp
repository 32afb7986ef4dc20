// The one-line reason a failed Qt start is told with, from what Qt and the
// libraries said on the way. The real cases run against the program from
// outside; these are the shapes that no test machine gives on demand.

#include "toolkit/qt/QtStartWatch.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace {

using TNote = qt::TQtStartWatch::TNote;

// Qt's closing message when no plugin starts. Its advice on reinstalling must not reach the
// reason; its plugin list does, but only in the case where an unknown plugin was named.
const char* const kNoPlatform =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: xcb, wayland, offscreen.\n";

// Notes are in the order they were said. In these cases a note with true carries a Qt category,
// and one with false is a library's own line with an empty category. Fatal is the last message,
// which may still end in a newline.
struct TReasonCase {
  const char* What;
  std::vector<TNote> Notes;
  std::string Fatal;
  std::string Reason;
};

void PrintTo(const TReasonCase& c, std::ostream* out) {
  *out << c.What;
}

class FailureReasonTest : public testing::TestWithParam<TReasonCase> {};

TEST_P(FailureReasonTest, IsOneReadableLine) {
  const TReasonCase& c = GetParam();
  // A static call on plain data: no watch is built here, so standard error is left alone.
  const std::string reason = qt::TQtStartWatch::FailureReason(c.Notes, c.Fatal);
  EXPECT_EQ(reason, c.Reason);
  // Guards the table as well: a case whose Reason held a newline would pass the comparison above
  // and fail here.
  EXPECT_EQ(reason.find('\n'), std::string::npos);
}

// In the second case "\n\nerror: no EGL here.\n\n" shrinks to "no EGL here": blank lines, the
// "error: " prefix and the final full stop go, and the two-line message becomes two parts joined
// by "; ". A repeated library line is told once, in brackets. Qt's "Could not load" line is used
// only when the plugin gave no reason of its own, and an empty display name turns into "DISPLAY is
// not set".
INSTANTIATE_TEST_SUITE_P(
    Shapes, FailureReasonTest,
    testing::Values(
        TReasonCase{"a plugin that fails saying nothing of its own",
                    {{true, "qt.qpa.plugin",
                      "Could not load the Qt platform plugin \"eglfs\" in \"\" even though it "
                      "was found."}},
                    kNoPlatform,
                    "the Qt platform plugin \"eglfs\" could not start"},
        TReasonCase{"messages of several lines, and blank library lines",
                    {{true, "default", "Opened display 0x1\n"},
                     {false, "", "\n\nerror: no EGL here.\n\n"},
                     {true, "default", "Could not initialize\negl display\n"}},
                    "EGL error\n",
                    "EGL error (Opened display 0x1; no EGL here; Could not initialize; egl "
                    "display)"},
        TReasonCase{"a fatal message alone",
                    {},
                    "Could not find DRM device!\n",
                    "Could not find DRM device!"},
        TReasonCase{"the same library line twice",
                    {{false, "", "Invalid MIT-MAGIC-COOKIE-1 key\n"},
                     {true, "qt.qpa.xcb", "could not connect to display :5"},
                     {false, "", "Invalid MIT-MAGIC-COOKIE-1 key\n"},
                     {true, "qt.qpa.plugin",
                      "Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
                      "was found."}},
                    kNoPlatform,
                    "could not connect to display :5 (Invalid MIT-MAGIC-COOKIE-1 key)"},
        TReasonCase{
            "an unknown plugin, then one that fails",
            {{true, "qt.qpa.plugin", "Could not find the Qt platform plugin \"foo\" in \"\""},
             {true, "qt.qpa.xcb", "could not connect to display "},
             {true, "qt.qpa.plugin",
              "Could not load the Qt platform plugin \"xcb\" in \"\" even though it "
              "was found."}},
            kNoPlatform,
            "no Qt platform plugin named \"foo\"; could not connect to an X display: "
            "DISPLAY is not set (available: xcb, wayland, offscreen)"}),
    [](const testing::TestParamInfo<TReasonCase>& param) {
      // gtest accepts only letters, digits and underscores in a test name, so "a fatal message
      // alone" becomes "a_fatal_message_alone". Two cases whose texts differ only in punctuation
      // would clash, since names must be unique.
      std::string name;
      for (const char* c = param.param.What; *c; ++c) {
        // The cast is needed because std::isalnum is undefined for negative values other than EOF,
        // which a plain char can hold.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      }
      return name;
    });

// What standard error takes while `write` runs.
template <class F>
std::string StandardErrorOf(F write) {
  // Text still buffered from before must go to the real standard error, not into the file.
  std::fflush(stderr);
  FILE* file = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  // The descriptor is redirected, not the stdio stream, so output written straight to the
  // descriptor is caught too.
  dup2(fileno(file), STDERR_FILENO);
  write();
  // Flushed before the descriptor is put back, or buffered text would miss the file.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  // The duplicated descriptor shares its offset with the file, which therefore stands at the end
  // of what was written.
  std::rewind(file);
  // An int, so that the byte 0xFF is not mistaken for EOF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
    text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

TEST(StartWatchTest, PassesOnHeldMessagesAsQtWritesThem) {
  // A message with no category is written with none, one of the default
  // category likewise, and one of a named category after its name.
  QCoreApplication::processEvents();  // the test session's own start watch ends
  const std::string written = StandardErrorOf([] {
    // The watch lives inside the lambda, so it is destroyed while the redirection still holds, and
    // what it writes up to then is captured.
    qt::TQtStartWatch watch("huebrook");
    watch.PlatformStood();
    // Called directly because the context can then carry any category, a null one included;
    // qWarning() would fill in "default".
    qt_message_output(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, nullptr),
                      QStringLiteral("no category"));
    qt_message_output(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, "default"),
                      QStringLiteral("the default category"));
    qt_message_output(QtWarningMsg, QMessageLogContext(nullptr, 0, nullptr, "qt.qpa.xcb"),
                      QStringLiteral("a named category"));
  });
  EXPECT_EQ(written, "no category\nthe default category\nqt.qpa.xcb: a named category\n");
}

}  // namespace
