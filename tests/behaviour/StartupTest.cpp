// Start-up as a process entry runs it: initialise, create the main window,
// run the loop; the guard reports a failed start and exits 1.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/Application.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Robot.h"
#include "toolkit/StartupGuard.h"
#include "toolkit/memory/MemoryBackend.h"
#include "ui/Unit1.h"

namespace {

using TErrorBox = memory::TMemoryBackend::TErrorBox;

// Runs a whole start in-process against a reset backend, and clears the global form pointer after
// each test so that the next one doesn't find a form of an application already destroyed.
class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { memory::MemoryBackend().Reset(); }
  void TearDown() override { Form1 = nullptr; }

  // What the Linux and Windows entries do, on the memory backend.
  static int Start() {
    // Declared outside the guard, so that the application still exists while the guard deals with
    // an exception from the lambda.
    TApplication application;
    return GuardStartup([] {
      Application->Initialize();
      Application->CreateForm(Form1);
      Application->Run();
    });
  }
};

TEST_F(StartupTest, MixingThenClosingTheWindowExitsZero) {
  std::string hexSeen;
  // The script plays the user once Start() reaches Run(), when CreateForm has already set Form1.
  // The hexadecimal code is copied out inside it because the application is gone by the time
  // Start() returns.
  memory::MemoryBackend().LoopScript = [&] {
    auto robot = CreateRobot(*Form1);
    robot->DragThumb(*Form1->ScrollBar1, 255);
    robot->DragThumb(*Form1->ScrollBar2, 128);
    hexSeen = robot->ShownText(*Form1->Edit4);
    robot->CloseWindow();
  };
  EXPECT_EQ(Start(), 0);
  EXPECT_EQ(hexSeen, "FF8000");
  EXPECT_TRUE(memory::MemoryBackend().ErrorBoxes.empty());
}

// The shipped description with one text replaced.
std::string ShippedWith(const std::string& from, const std::string& to) {
  std::string text = memory::MemoryBackend().FindResource("TFORM1").value();
  const auto at = text.find(from);
  // EXPECT rather than ASSERT, which can't be used in a function that returns a value. If the text
  // were not found, replace() at npos would throw out_of_range and end the test there.
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The shipped description without the object of one control.
std::string ShippedWithout(const std::string& control) {
  std::string text = memory::MemoryBackend().FindResource("TFORM1").value();
  const auto begin = text.find("  object " + control + ":");
  // Two spaces of indentation match the control's own closing line and not a deeper one such as "
  // end". The erased length takes in that line's newline, so the next object starts on a clean
  // line.
  const std::string end = "\n  end\n";
  const auto stop = text.find(end, begin);
  EXPECT_NE(stop, std::string::npos) << control;
  return text.erase(begin, stop + end.size() - begin);
}

TEST_F(StartupTest, StartingFailuresAreReportedAndExitOne) {
  struct TCase {
    const char* Name;
    std::optional<std::string> Description;  // nullopt: no TFORM1 at all
    std::string Text;                        // of the report
  };
  const TCase cases[] = {
      {"missing resource", std::nullopt, "Resource TFORM1 not found."},
      {"truncated", "object Form1: TForm1\n  Caption = 'Hue",
       "TFORM1, line 2, column 13: unterminated string: expected \"'\" before end of text."},
      {"unknown class", "object Form1: TForm1\n  object Edit1: TMemo\n  end\nend\n",
       // Ends in a quote, which sorts before ".": no full stop added.
       "TFORM1, line 2, column 3: unknown class \"TMemo\""},
      {"handler not published", ShippedWith("= Edit2Change", "= Edit2Changed"),
       "TFORM1, line 80, column 16: TForm1 publishes no handler \"Edit2Changed\""},
      {"control not published", ShippedWith("Label3: TLabel", "Label9: TLabel"),
       "TFORM1, line 94, column 3: TForm1 publishes no field \"Label9\""},
      {"control missing", ShippedWithout("Edit5"),
       "TFORM1, line 1, column 1: the description has no control for the field \"Edit5\" of "
       "TForm1."},
      {"bad value", ShippedWith("MaxLength = 3", "MaxLength = -3"),
       "TFORM1, line 45, column 17: expected an integer from 0 to 32767 for MaxLength."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Comes before the case's own settings, so that the box reported by the case before isn't
    // counted in the comparison with exactly one box below.
    memory::MemoryBackend().Reset();
    memory::MemoryBackend().ExecutablePath = "C:\\Tools\\MIXER.EXE";
    memory::MemoryBackend().OverrideResource("TFORM1", c.Description);
    bool loopRan = false;
    memory::MemoryBackend().LoopScript = [&] { loopRan = true; };
    EXPECT_EQ(Start(), 1);
    EXPECT_FALSE(loopRan);
    // The box is titled after the executable: "MIXER.EXE" without its folder and extension, in
    // lower case after the first letter.
    EXPECT_EQ(memory::MemoryBackend().ErrorBoxes, (std::vector<TErrorBox>{{"Mixer", c.Text}}));
  }
}

TEST_F(StartupTest, AbortDuringStartExitsOneWithoutAReport) {
  TApplication application;
  // EAbort still counts as a failed start, so the status is 1, but it is the silent exception and
  // must leave no error box.
  EXPECT_EQ(GuardStartup([] { throw EAbort(); }), 1);
  EXPECT_TRUE(memory::MemoryBackend().ErrorBoxes.empty());
}

TEST_F(StartupTest, TitleComesFromTheExecutableWhileTheWindowKeepsItsCaption) {
  memory::MemoryBackend().ExecutablePath = "/opt/hue.mix.exe";
  TApplication application;
  application.CreateForm(Form1);
  // The name is cut at its first dot, not its last: "hue.mix.exe" gives "hue", not "hue.mix".
  EXPECT_EQ(application.Title(), "hue");
  EXPECT_EQ(Form1->Caption(), "Huebrook");
  EXPECT_EQ(application.MainForm(), Form1);
}

}  // namespace
