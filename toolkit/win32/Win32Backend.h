#pragma once

#include "toolkit/win32/Win32Api.h"

#include "toolkit/Backend.h"
#include "toolkit/win32/Win32AppWindow.h"
#include "toolkit/win32/Win32FontChoice.h"  // CreateNativeFont, for the peers

namespace win32 {

class TWin32FormPeer;

// The toolkit on Win32: native windows made with the W-functions, resources
// from the program's own resource section, the message loop through the
// dialog manager for keyboard navigation.
class TWin32Backend : public TBackend {
 public:
  TWin32Backend();

  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override;
  std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& parent) override;
  std::unique_ptr<TScrollBarPeer> CreatePeer(TScrollBar& bar, TFormPeer& parent) override;
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label, TFormPeer& parent) override;
  int ScreenPixelsPerInch() override;
  int TextHeight(const TFont& font, std::string_view text) override;
  std::uint32_t SystemColor(TSystemColor color) override;
  std::optional<std::string> FindResource(std::string_view name) override;
  std::string ExecutableName() override;
  // The user's preferred UI languages, else the user's default UI language.
  std::vector<std::string> UiLanguages() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

  TWin32AppWindow& AppWindow() { return appWindow_; }
  // Whether the process was started minimised, asked once, by the first show.
  bool TakeStartupMinimized();
  // One pass of the message loop over the messages waiting, with the
  // keyboard navigation of the dialog manager; false once the loop is asked
  // to end.
  bool DispatchWaiting();

 private:
  void Dispatch(MSG& message);

  TWin32AppWindow appWindow_;
  int startupShow_ = SW_SHOWNORMAL;
  bool quitRequested_ = false;
  bool startupShowTaken_ = false;
};

TWin32Backend& Win32Backend();

}  // namespace win32
