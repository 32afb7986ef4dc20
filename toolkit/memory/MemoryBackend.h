#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/Backend.h"

namespace memory {

// A backend whose native side is plain memory. Its screen, fonts, resources
// and message loop are settings that tests set; what it would show in a
// message box is kept for tests to read.
class TMemoryBackend : public TBackend {
 public:
  struct TErrorBox {
    std::string Caption;
    std::string Text;
    bool operator==(const TErrorBox&) const = default;
    friend void PrintTo(const TErrorBox& box, std::ostream* os) {
      *os << '"' << box.Caption << "\": \"" << box.Text << '"';
    }
  };

  // ---- settings ----
  int PixelsPerInch = 96;
  // The height of "0" for a font; by default the character height of a
  // negative Height and the cell height of a positive one.
  std::function<int(const TFont&)> MeasureTextHeight;
  std::string ExecutablePath = "/usr/bin/huebrook";
  std::vector<std::string> Languages;
  // Runs as the message loop: acts as the user until it returns.
  std::function<void()> LoopScript;
  std::string Clipboard;

  // Replaces a linked resource, or hides it with nullopt.
  void OverrideResource(const std::string& name, std::optional<std::string> data);

  // ---- what happened ----
  std::vector<TErrorBox> ErrorBoxes;
  bool LoopRunning() const { return loopRunning_; }

  // Back to the settings above, for the next test.
  void Reset();

  // ---- TBackend ----
  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override;
  std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& parent) override;
  std::unique_ptr<TScrollBarPeer> CreatePeer(TScrollBar& bar, TFormPeer& parent) override;
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label, TFormPeer& parent) override;
  int ScreenPixelsPerInch() override { return PixelsPerInch; }
  int TextHeight(const TFont& font, std::string_view text) override;
  std::uint32_t SystemColor(TSystemColor color) override;
  std::optional<std::string> FindResource(std::string_view name) override;
  std::string ExecutableName() override { return ExecutablePath; }
  std::vector<std::string> UiLanguages() override { return Languages; }
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override { loopRunning_ = false; }

 private:
  std::map<std::string, std::optional<std::string>, std::less<>> overrides_;
  bool loopRunning_ = false;
};

TMemoryBackend& MemoryBackend();

}  // namespace memory
