#include "toolkit/Application.h"

#include <array>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Utf8.h"

#include <utf8.h>

TApplication* Application = nullptr;

namespace {

// Lower case for the letters that have a simple one-to-one lower case in the
// Latin, Greek and Cyrillic blocks; other characters are kept as they are.
char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) ||
      (c >= 0x410 && c <= 0x42F)) {
    return c + 32;
  }
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17E && c != 0x130 && c != 0x138 && c != 0x149) {
    // Pairs in Latin Extended-A alternate upper, lower; the run from U+0139 to
    // U+0148 and from U+0179 on is shifted by one.
    const bool oddRun = (c >= 0x139 && c <= 0x148) || c >= 0x179;
    const bool upper = oddRun ? (c % 2 == 1) : (c % 2 == 0);
    return upper ? c + 1 : c;
  }
  return c;
}

}  // namespace

TApplication::TApplication()
    : TComponent(nullptr), title_(DefaultTitle(Backend().ExecutableName())) {
  Application = this;
}

TApplication::~TApplication() {
  DestroyComponents();
  if (Application == this) Application = nullptr;
}

void TApplication::Run() {
  if (mainForm_ == nullptr || terminated_) return;
  mainForm_->Show();
  if (!terminated_) Backend().RunMessageLoop();
}

void TApplication::Terminate() {
  if (terminated_) return;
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
  name = name.substr(0, name.find('.'));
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
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void HandleHandlerException(std::exception_ptr exception) {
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
