#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Font.h"
#include "toolkit/Peers.h"

class TEdit;
class TForm;
class TLabel;
class TScrollBar;

// A platform under the toolkit. Each backend library defines Backend(), so a
// program picks its platform by the library it links.
class TBackend {
 public:
  virtual ~TBackend() = default;

  virtual std::unique_ptr<TFormPeer> CreatePeer(TForm& form) = 0;
  virtual std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& parent) = 0;
  virtual std::unique_ptr<TScrollBarPeer> CreatePeer(TScrollBar& bar, TFormPeer& parent) = 0;
  virtual std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label, TFormPeer& parent) = 0;

  // Dots per inch of the screen that forms are laid out for.
  virtual int ScreenPixelsPerInch() = 0;
  // Height of `text` in `font`, measured the way the platform measures a
  // text's extent.
  virtual int TextHeight(const TFont& font, std::string_view text) = 0;
  virtual std::uint32_t SystemColor(TSystemColor color) = 0;

  // A resource built into the program, by name; nothing when it has none.
  virtual std::optional<std::string> FindResource(std::string_view name) = 0;
  // The file name of the running program, for the default title.
  virtual std::string ExecutableName() = 0;
  // The languages the user reads, most wanted first, as the platform names
  // them ("de-DE", "pt-BR", "zh-Hans-CN"); empty when it names none.
  virtual std::vector<std::string> UiLanguages() = 0;

  // A modal error box with one OK button.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
  // Runs the message loop until QuitMessageLoop.
  virtual void RunMessageLoop() = 0;
  virtual void QuitMessageLoop() = 0;
};

TBackend& Backend();
