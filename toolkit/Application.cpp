/*
 * Carries a program from its default title through its message loop to the report of exceptions.
 * The constructor publishes the object in a global pointer, which the error path reads to choose
 * between the application's own title and one derived afresh. Handler exceptions are rethrown,
 * sorted by type and turned into text for the backend's error box. The main form pointer and the
 * terminated flag decide whether the loop is entered at all.
 */
#include "toolkit/Application.h"

#include <array>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Utf8.h"

#include <utf8.h>

TApplication* Application = nullptr;

namespace {

// Lower case for the capitals of the Latin, Greek and Cyrillic blocks that
// have a one-to-one lower case; every other character is kept.
struct TCaseRange {
  // Both ends belong to the range.
  char32_t First;
  char32_t Last;
  int Offset;                // added to a capital; 0: the range alternates capital, small
  bool EvenCapitals = true;  // which codes are capitals where it alternates
};

constexpr TCaseRange kCaseRanges[] = {
    {U'A', U'Z', 32},         {0xC0, 0xD6, 32},
    {0xD8, 0xDE, 32},         {0x100, 0x12F, 0},
    {0x132, 0x137, 0},        {0x139, 0x148, 0, false},
    {0x14A, 0x177, 0},        {0x178, 0x178, 0xFF - 0x178},
    {0x179, 0x17E, 0, false}, {0x386, 0x386, 0x3AC - 0x386},
    {0x388, 0x38A, 37},       {0x38C, 0x38C, 0x3CC - 0x38C},
    {0x38E, 0x38F, 63},       {0x391, 0x3A1, 32},
    {0x3A3, 0x3AB, 32},       {0x400, 0x40F, 80},
    {0x410, 0x42F, 32},       {0x460, 0x481, 0},
    {0x48A, 0x4BF, 0},        {0x4C0, 0x4C0, 0x4CF - 0x4C0},
    {0x4C1, 0x4CE, 0, false}, {0x4D0, 0x52F, 0},
};

// The first range holding c decides. In 0x139 to 0x148 the odd codes are capitals, so 0x139 gives
// 0x13A and 0x13A stays. The negative offset of 0x178 works by unsigned wrap-around and gives
// 0xFF.
char32_t ToLower(char32_t c) {
  for (const TCaseRange& range : kCaseRanges) {
    if (c < range.First || c > range.Last) continue;
    if (range.Offset != 0) return c + static_cast<char32_t>(range.Offset);
    const bool capital = (c % 2 == 0) == range.EvenCapitals;
    return capital ? c + 1 : c;
  }
  return c;
}

}  // namespace

TApplication::TApplication()
    : TComponent(nullptr), title_(DefaultTitle(Backend().ExecutableName())) {
  Application = this;
}

TApplication::~TApplication() {
  // Done here, not left to the base class, so that the members and `Application` still exist while
  // owned components go.
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (mainForm_ == nullptr || terminated_) return;
  mainForm_->Show();
  // Showing the form may already have led to Terminate, hence the second look at the flag.
  if (!terminated_) Backend().RunMessageLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
  // Set before the backend call, so that a nested or repeated call does nothing.
  terminated_ = true;
  Backend().QuitMessageLoop();
}

void TApplication::ShowException(const std::exception& e) {
  Backend().ShowErrorBox(title_, ExceptionReportText(e.what()));
}

void TApplication::FormDestroyed(TForm* form) {
  if (form == mainForm_) mainForm_ = nullptr;
}

std::string DefaultTitle(std::string_view executableName) {
  std::string_view name = executableName;
  if (const auto slash = name.find_last_of("/\\"); slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  // The directory is gone by now, so a dot in a folder name cuts nothing: "/opt/v1.2/FOO.bar.exe"
  // leaves "FOO", which becomes "Foo".
  name = name.substr(0, name.find('.'));
  // utf8::next throws on malformed input, so the name is made valid first.
  const std::string valid = text::ToValidUtf8(name);
  std::string title;
  bool first = true;
  for (auto it = valid.begin(); it != valid.end();) {
    const auto c = static_cast<char32_t>(utf8::next(it, valid.end()));
    utf8::append(first ? c : ToLower(c), std::back_inserter(title));
    first = false;
  }
  return title;
}

std::string ExceptionReportText(std::string_view message) {
  std::string text(message);
  // The cast makes bytes of 0x80 and above compare as large, so text ending in a non-ASCII letter
  // gets its stop, while "Done!" stays as it is because "!" sorts before ".".
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void HandleHandlerException(const std::exception_ptr& exception) {
  // Clauses are tried in order, so EAbort must stay ahead of the general ones. The pointer must
  // not be null.
  try {
    std::rethrow_exception(exception);
  } catch (const EAbort&) {
  } catch (const std::exception& e) {
    ReportException(e.what());
  } catch (...) {
    ReportException("An exception of an unknown kind escaped an event handler");
  }
}

void ReportException(const std::string& message) {
  if (Application != nullptr) {
    Application->ShowException(Exception(message));
  } else {
    Backend().ShowErrorBox(DefaultTitle(Backend().ExecutableName()), ExceptionReportText(message));
  }
}
