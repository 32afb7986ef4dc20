#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "toolkit/Component.h"

class TForm;

// The application object: owns the forms, runs the message loop and reports
// exceptions. One exists at a time; while it lives, `Application` points at it.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  void Initialize() {}

  // Creates a form owned by the application; the first one created becomes
  // the main form. A form that fails to build leaves `reference` untouched.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto* form = new Form(this);
    reference = form;
    if (mainForm_ == nullptr) mainForm_ = form;
  }
  TForm* MainForm() const { return mainForm_; }

  // Shows the main form and runs the message loop until Terminate.
  void Run();
  void Terminate();
  bool Terminated() const { return terminated_; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string_view title) { title_ = title; }

  // The standard exception report: a modal error box captioned with the
  // title, showing the message with a full stop added where it lacks one.
  void ShowException(const std::exception& e);

 private:
  friend class TForm;
  void FormDestroyed(TForm* form);

  TForm* mainForm_ = nullptr;
  std::string title_;
  bool terminated_ = false;
};

extern TApplication* Application;

// The title a program gets by default: its file name without directory, cut
// at the first ".", with every character after the first in lower case.
std::string DefaultTitle(std::string_view executableName);

// The text of the exception report for a message: "." is appended when the
// message is not empty and its last byte sorts after ".".
std::string ExceptionReportText(std::string_view message);

// The report of an exception that escaped an event handler: an EAbort is
// dropped, anything else is shown by the exception report.
void HandleHandlerException(const std::exception_ptr& exception);

// The exception report for `message`, through the application when one
// exists, else straight through the backend under the default title.
void ReportException(const std::string& message);
