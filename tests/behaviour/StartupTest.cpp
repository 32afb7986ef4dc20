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

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { memory::MemoryBackend().Reset(); }
  void TearDown() override { Form1 = nullptr; }

  // What the Linux and Windows entries do, on the memory backend.
  static int Start() {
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
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    memory::MemoryBackend().Reset();
    memory::MemoryBackend().ExecutablePath = "C:\\Tools\\MIXER.EXE";
    memory::MemoryBackend().OverrideResource("TFORM1", c.Description);
    bool loopRan = false;
    memory::MemoryBackend().LoopScript = [&] { loopRan = true; };
    EXPECT_EQ(Start(), 1);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(memory::MemoryBackend().ErrorBoxes, (std::vector<TErrorBox>{{"Mixer", c.Text}}));
  }
}

TEST_F(StartupTest, AbortDuringStartExitsOneWithoutAReport) {
  TApplication application;
  EXPECT_EQ(GuardStartup([] { throw EAbort(); }), 1);
  EXPECT_TRUE(memory::MemoryBackend().ErrorBoxes.empty());
}

TEST_F(StartupTest, TitleComesFromTheExecutableWhileTheWindowKeepsItsCaption) {
  memory::MemoryBackend().ExecutablePath = "/opt/hue.mix.exe";
  TApplication application;
  application.CreateForm(Form1);
  EXPECT_EQ(application.Title(), "hue");
  EXPECT_EQ(Form1->Caption(), "Huebrook");
  EXPECT_EQ(application.MainForm(), Form1);
}

}  // namespace
