// Each input is the built-in window description, and the mixer starts from
// it as the program does. The input must either give the whole window or fail
// to build it with a toolkit Exception that can be reported; a crash, leak,
// hang, sanitizer report or any other exception is a finding.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>

#include "fuzz/FuzzChecks.h"
#include "toolkit/Application.h"
#include "toolkit/Exceptions.h"
#include "toolkit/memory/MemoryBackend.h"
#include "ui/Unit1.h"

namespace {

const std::string kResource = "TFORM1";

void CheckWindow(const TApplication& application) {
  if (Form1 == nullptr || application.MainForm() != Form1) {
    fuzz::Finding("built window is not the main form", "");
  }
  const void* fields[] = {Form1->ScrollBar1, Form1->Label1, Form1->Edit1,      Form1->ScrollBar2,
                          Form1->Label2,     Form1->Edit2,  Form1->ScrollBar3, Form1->Label3,
                          Form1->Edit3,      Form1->Label4, Form1->Edit4,      Form1->Edit5};
  for (const void* field : fields) {
    if (field == nullptr) fuzz::Finding("built window lacks a control", "");
  }
}

// Builds and shows the window, or checks how building it failed.
void Start(const std::string& text) {
  memory::TMemoryBackend& backend = memory::MemoryBackend();
  backend.Reset();
  backend.OverrideResource(kResource, text);
  TApplication application;
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
  } catch (const EReadError& e) {
    fuzz::CheckReadError(e, text, kResource);
    if (Form1 != nullptr) fuzz::Finding("failed window left in Form1", e.what());
    return;
  } catch (const Exception& e) {
    fuzz::CheckMessage(e);
    if (Form1 != nullptr) fuzz::Finding("failed window left in Form1", e.what());
    return;
  }
  CheckWindow(application);
  // A window that was built also shows and runs; the loop returns at once.
  Application->Run();
  if (!backend.ErrorBoxes.empty()) fuzz::Finding("error report", backend.ErrorBoxes[0].Text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Start(text);
  } catch (const std::exception& e) {
    fuzz::Finding(typeid(e).name(), e.what());
  } catch (...) {
    fuzz::Finding("exception of no std::exception type", "");
  }
  Form1 = nullptr;
  return 0;
}
