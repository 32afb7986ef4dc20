/*
 * Checks the application object, the reporting of exceptions that escape handlers, and the startup
 * guard, all on the memory backend. That backend records error boxes as caption and text pairs and
 * runs a script in place of the message loop, so a test sets it up, acts, and then compares what
 * was recorded. The state in play is process-wide: the Application pointer, the backend and the
 * count of live forms. The tests therefore keep their TApplication in a local scope, so that it is
 * gone before the fixture resets the backend.
 */
#include "toolkit/Application.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/EventDispatch.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/StartupGuard.h"
#include "toolkit/Utf8.h"
#include "toolkit/memory/MemoryBackend.h"
#include "toolkit/memory/MemoryPeers.h"

namespace {

using TErrorBox = memory::TMemoryBackend::TErrorBox;
using TBoxes = std::vector<TErrorBox>;

// An empty window, counting how many exist.
class TAppForm : public TForm {
 public:
  explicit TAppForm(TComponent* owner) : TForm(owner) {
    static const TPublishedTable published{"TAppForm", {}, {}};
    ReadDescription("object AppForm: TAppForm\nend\n", "app", published);
    // Counted last: if reading the description threw, the destructor would not run and the count
    // would stay one too high.
    ++Live;
  }
  ~TAppForm() override { --Live; }
  // The cast is unchecked and holds only because these tests run on the memory backend, whose form
  // peers have this type.
  bool Shown() const { return static_cast<memory::TMemoryFormPeer*>(Peer())->Visible; }
  // Shared by the tests in this program, so it has to be back at 0 whenever an application has
  // gone.
  inline static int Live = 0;
};

// The backend is reset on both sides of a test, so an executable path or loop script set in one
// does not reach the next. The tests count on a reset backend to give the title "huebrook" and no
// boxes.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { memory::MemoryBackend().Reset(); }
  void TearDown() override { memory::MemoryBackend().Reset(); }
  // Returns the backend's own list, so clearing it between cases clears the record itself.
  static TBoxes& Boxes() { return memory::MemoryBackend().ErrorBoxes; }
};

// The directory goes first, with either kind of slash, then the rest from the first dot on, so
// ".hidden" gives an empty title. The first character is kept as it is, not raised: "huebrook"
// stays, and "1MIXER" becomes "1mixer" because the digit is the first character.
TEST(DefaultTitleTest, FileNameCutAtFirstDotWithTheRestLowered) {
  struct TCase {
    std::string Executable;
    std::string Expected;
  };
  // Some literals are split in two because a hex escape takes in every hex digit after it: "\x89"
  // directly followed by "C" would be read as one escape.
  const std::vector<TCase> cases = {
      {"MIXER.EXE", "Mixer"},
      {"hue.mix.exe", "hue"},
      {"/usr/local/bin/HUEBROOK", "Huebrook"},
      {"C:\\Program Files\\Huebrook\\MIXER.EXE", "Mixer"},
      {"/opt/hue.d/MIXER", "Mixer"},  // a dot in a directory does not cut
      {"huebrook", "huebrook"},
      {"", ""},
      {".hidden", ""},
      {"/usr/bin/", ""},
      {"MIX-2.EXE", "Mix-2"},
      {"1MIXER", "1mixer"},
      // ÉCRAN -> Écran, MÜLLER -> Müller: the first character stays whole.
      {"\xC3\x89"
       "CRAN.EXE",
       "\xC3\x89"
       "cran"},
      {"M\xC3\x9CLLER.EXE", "M\xC3\xBCller"},
      // ΑΘΗΝΑ -> Αθηνα; ΟΔΟΣ -> Οδοσ (Σ and σ differ in their first byte).
      {"\xCE\x91\xCE\x98\xCE\x97\xCE\x9D\xCE\x91", "\xCE\x91\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1"},
      {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3.EXE", "\xCE\x9F\xCE\xB4\xCE\xBF\xCF\x83"},
      // МИР -> Мир; ЛЁД -> Лёд.
      {"\xD0\x9C\xD0\x98\xD0\xA0.EXE", "\xD0\x9C\xD0\xB8\xD1\x80"},
      {"\xD0\x9B\xD0\x81\xD0\x94", "\xD0\x9B\xD1\x91\xD0\xB4"},
      // ΝΈΟ -> Νέο; ЯҐ -> Яґ: capitals outside the plain runs of their blocks.
      {"\xCE\x9D\xCE\x88\xCE\x9F", "\xCE\x9D\xCE\xAD\xCE\xBF"},
      {"\xD0\xAF\xD2\x90", "\xD0\xAF\xD2\x91"},
      // WROCŁAW -> Wrocław; ČEŠKA -> Češka; ŁÓDŹ -> Łódź.
      {"WROC\xC5\x81"
       "AW",
       "Wroc\xC5\x82"
       "aw"},
      {"\xC4\x8C"
       "E\xC5\xA0KA",
       "\xC4\x8C"
       "e\xC5\xA1ka"},
      {"\xC5\x81\xC3\x93"
       "D\xC5\xB9",
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"},
      // A×B keeps ×; GROß keeps ß; AŸ -> Aÿ.
      {"A\xC3\x97"
       "B",
       "A\xC3\x97"
       "b"},
      {"GRO\xC3\x9F", "Gro\xC3\x9F"},
      {"A\xC5\xB8", "A\xC3\xBF"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Executable);
    EXPECT_EQ(DefaultTitle(c.Executable), c.Expected);
  }
  // Whatever the file name's bytes, the title is text.
  EXPECT_TRUE(
      text::IsValidUtf8(DefaultTitle("\xFF"
                                     "AB\xC3")));
  // The first two bytes of a three-byte character. Only validity is asked for, not what stands in
  // for the broken bytes.
  EXPECT_TRUE(text::IsValidUtf8(DefaultTitle("MIX\xE2\x82")));
}

// A full stop is added when the last byte is above '.', 0x2E, so "Why?" gets one and "Wow!" does
// not. The byte must be compared as unsigned: the last byte of é is 0xA9, which as a signed char
// would be negative and get no stop. An empty message stays empty.
TEST(ExceptionReportTextTest, FullStopAfterBytesSortingAfterIt) {
  struct TCase {
    std::string Message;
    std::string Expected;
  };
  const std::vector<TCase> cases = {
      {"", ""},
      {"Bad", "Bad."},
      {"Done.", "Done."},
      {"Why?", "Why?."},  // '?' is 0x3F
      {"Wow!", "Wow!"},   // '!' is 0x21
      {"a/", "a/."},      // '/' is 0x2F
      {"x-", "x-"},       // '-' is 0x2D
      {"x ", "x "},
      {"Value 5", "Value 5."},
      {"caf\xC3\xA9", "caf\xC3\xA9."},  // a multi-byte last character
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    EXPECT_EQ(ExceptionReportText(c.Message), c.Expected);
  }
}

TEST_F(ApplicationTest, TitleComesFromTheExecutable) {
  {
    TApplication application;
    // The constructor sets the global pointer and the destructor clears it; the block ends this
    // application before the next is built.
    EXPECT_EQ(Application, &application);
    EXPECT_EQ(application.Title(), "huebrook");
  }
  EXPECT_EQ(Application, nullptr);

  // Set before the second application is built, which takes its title from it: the directory is
  // dropped, the name cut at the first dot, and COLOUR lowered to Colour.
  memory::MemoryBackend().ExecutablePath = "C:\\Tools\\COLOUR.MIXER.EXE";
  TApplication application;
  EXPECT_EQ(application.Title(), "Colour");
}

TEST_F(ApplicationTest, ShowExceptionShowsTitleAndReportText) {
  TApplication application;
  application.SetTitle("Colour Mixer");
  application.ShowException(std::runtime_error("Bad value"));
  // This message already ends in a full stop and gets no second one.
  application.ShowException(Exception("Done."));
  EXPECT_EQ(Boxes(), (TBoxes{{"Colour Mixer", "Bad value."}, {"Colour Mixer", "Done."}}));
}

TEST_F(ApplicationTest, HandlerExceptionsAreReportedExceptAborts) {
  struct TCase {
    const char* Name;
    // An exception_ptr can carry any type, so unrelated classes fit one table, and below even an
    // int.
    std::exception_ptr Exception;
    TBoxes Expected;
  };
  const std::vector<TCase> cases = {
      {"abort", std::make_exception_ptr(EAbort()), {}},
      {"toolkit", std::make_exception_ptr(Exception("Cannot mix")), {{"Mixer", "Cannot mix."}}},
      {"toolkit subclass",
       std::make_exception_ptr(EInvalidValue("Max 5 is below Min 10")),
       {{"Mixer", "Max 5 is below Min 10."}}},
      {"standard", std::make_exception_ptr(std::out_of_range("index")), {{"Mixer", "index."}}},
  };
  TApplication application;
  application.SetTitle("Mixer");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Boxes pile up in the backend, so without this a case would also see those of the cases
    // before it.
    Boxes().clear();
    HandleHandlerException(c.Exception);
    EXPECT_EQ(Boxes(), c.Expected);
  }

  // Something that is no exception class at all is still reported.
  Boxes().clear();
  // An int has no message to show, so only the caption and the presence of some text are fixed.
  HandleHandlerException(std::make_exception_ptr(42));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].Caption, "Mixer");
  EXPECT_FALSE(Boxes()[0].Text.empty());
}

TEST_F(ApplicationTest, WithoutApplicationReportsUnderTheDefaultTitle) {
  memory::MemoryBackend().ExecutablePath = "/opt/MIXER.EXE";
  // Part of the premise: with no application there is no set title, and the caption falls back to
  // the one made from the executable's path.
  ASSERT_EQ(Application, nullptr);
  HandleHandlerException(std::make_exception_ptr(std::runtime_error("boom")));
  HandleHandlerException(std::make_exception_ptr(EAbort()));
  EXPECT_EQ(Boxes(), (TBoxes{{"Mixer", "boom."}}));
}

TEST_F(ApplicationTest, RaisedEventsReportWhatEscapesTheirHandler) {
  TApplication application;
  application.SetTitle("Mixer");
  const TNotifyEvent failing = [](TObject*) { throw Exception("inner failed"); };
  bool outerFinished = false;
  const TNotifyEvent outer = [&](TObject* sender) {
    // The failure is reported by this inner call and does not reach the outer handler, which goes
    // on to the next line. The abort after it ends only its own handler, without a box.
    RaiseEvent(failing, sender);
    RaiseEvent([](TObject*) { throw EAbort(); }, sender);
    outerFinished = true;
  };
  EXPECT_NO_THROW(RaiseEvent(outer, nullptr));
  EXPECT_TRUE(outerFinished);
  EXPECT_EQ(Boxes(), (TBoxes{{"Mixer", "inner failed."}}));
  // An event with no handler assigned may be raised and does nothing.
  EXPECT_NO_THROW(RaiseEvent(TNotifyEvent(), nullptr));
}

TEST_F(ApplicationTest, HandlerMayReplaceItselfWhileItRuns) {
  // A control's handler that assigns the control a new handler destroys the
  // function that is running; the dispatch must run a copy.
  TNotifyEvent handler;
  std::string seen;
  // The captured word is long enough to live on the heap in the common standard libraries, so
  // reading it from a destroyed closure would touch freed memory and not pass by luck.
  handler = [&handler, &seen, word = std::string(64, 'x')](TObject*) {
    handler = nullptr;
    seen = word;  // reads the closure after it was replaced
  };
  RaiseEvent(handler, nullptr);
  EXPECT_EQ(seen, std::string(64, 'x'));
}

TEST_F(ApplicationTest, GuardStartupReportsToolkitFailuresAndExitsOne) {
  struct TCase {
    const char* Name;
    std::function<void()> Body;
    int ExitCode;
    TBoxes Expected;
    // Set for a case that must run with no application around it, because its body makes one of
    // its own.
    bool OutsideApplication = false;
  };
  const std::vector<TCase> cases = {
      {"returns", [] {}, 0, {}},
      {"fails", [] { throw Exception("Cannot start"); }, 1, {{"Mixer", "Cannot start."}}},
      {"fails reading",
       [] {
         throw EReadError("TFORM1", {2, 13}, "unterminated string");
       },
       1,
       {{"Mixer", "TFORM1, line 2, column 13: unterminated string."}}},
      {"aborts", [] { throw EAbort(); }, 1, {}},
      // The application the body made is gone when the report is shown.
      {"fails with its own application",
       [] {
         // Unwinding destroys this application before the report is made, so the caption is the
         // default "huebrook" and not "Inner".
         TApplication inner;
         inner.SetTitle("Inner");
         throw Exception("late");
       },
       1,
       {{"huebrook", "late."}},
       true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Boxes().clear();
    // Declared inside the loop, so the application of one case is gone before the next case
    // starts.
    std::unique_ptr<TApplication> application;
    if (!c.OutsideApplication) {
      application = std::make_unique<TApplication>();
      application->SetTitle("Mixer");
    }
    EXPECT_EQ(GuardStartup(c.Body), c.ExitCode);
    EXPECT_EQ(Boxes(), c.Expected);
  }

  Boxes().clear();
  TApplication application;
  // Unlike an exception from a handler, a standard exception from the body is passed on to the
  // caller and leaves no box.
  EXPECT_THROW(GuardStartup([] { throw std::runtime_error("not ours"); }), std::runtime_error);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(ApplicationTest, ClosingTheMainFormEndsTheLoop) {
  TApplication application;
  TAppForm* main = nullptr;
  TAppForm* other = nullptr;
  application.CreateForm(main);
  application.CreateForm(other);
  // The first form created becomes the main form; later ones do not take its place.
  ASSERT_EQ(application.MainForm(), main);
  // Built but not shown: only the loop shows the main window.
  EXPECT_FALSE(main->Shown());
  EXPECT_FALSE(other->Shown());

  std::vector<std::string> seen;
  // Runs inside Run() as the loop's whole content. It captures locals by reference, so they must
  // outlive the call to Run().
  memory::MemoryBackend().LoopScript = [&] {
    auto state = [&](const char* when) {
      seen.push_back(std::string(when) + (main->Shown() ? " shown" : " hidden") +
                     (application.Terminated() ? " terminated" : "") +
                     (memory::MemoryBackend().LoopRunning() ? " looping" : ""));
    };
    state("start");
    // Closing a form that is not the main one must not end the loop.
    other->CloseRequested();
    state("other closed");
    main->CloseRequested();
    state("main closed");
  };
  application.Run();
  // The last entry has no "looping": closing the main form hides it, marks the application
  // terminated and stops the loop at once, while the script is still running.
  EXPECT_EQ(seen, (std::vector<std::string>{"start shown looping", "other closed shown looping",
                                            "main closed hidden terminated"}));
  EXPECT_TRUE(application.Terminated());
}

TEST_F(ApplicationTest, RunWithoutLoopWhenNothingToRun) {
  bool looped = false;
  // One flag serves the three blocks below, so a loop started in any of them fails the check at
  // the end.
  memory::MemoryBackend().LoopScript = [&] { looped = true; };
  {
    TApplication application;
    application.Run();  // no main form
  }
  {
    TApplication application;
    TAppForm* main = nullptr;
    application.CreateForm(main);
    // Terminating before Run() counts: the loop is not entered even though a main form exists.
    application.Terminate();
    application.Run();
  }
  {
    TApplication application;
    TAppForm* main = nullptr;
    application.CreateForm(main);
    // Deleting the form by hand takes it off the application, so MainForm() turns null rather than
    // dangling and the form is not destroyed a second time.
    delete main;
    EXPECT_EQ(application.MainForm(), nullptr);
    application.Run();
  }
  EXPECT_FALSE(looped);
}

TEST_F(ApplicationTest, FormsAreDestroyedWithTheApplication) {
  ASSERT_EQ(TAppForm::Live, 0);
  {
    TApplication application;
    TAppForm* main = nullptr;
    TAppForm* other = nullptr;
    application.CreateForm(main);
    application.CreateForm(other);
    EXPECT_EQ(TAppForm::Live, 2);
    // Ownership is what destroys the forms: the test never deletes them, and the count falls from
    // 2 to 0 as the block ends.
    EXPECT_EQ(main->Owner(), &application);
  }
  EXPECT_EQ(TAppForm::Live, 0);
}

}  // namespace
