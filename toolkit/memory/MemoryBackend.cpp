/*
 * Answers the toolkit's backend calls from plain fields and a map, so that a program can run
 * without a screen. The factory calls make memory peers, and child peers are also given the peer
 * of the form they sit on. One static object stands behind both MemoryBackend(), which opens its
 * settings, and the global Backend(), so a setting changed through the first shows in the next
 * call through the second.
 */
#include "toolkit/memory/MemoryBackend.h"

#include <cstdlib>

#include "toolkit/LinkedResources.h"
#include "toolkit/memory/MemoryPeers.h"

namespace memory {
namespace {

// The cast is unchecked, so the parent must be a form peer that this backend made.
TMemoryFormPeer& FormPeer(TFormPeer& parent) {
  return static_cast<TMemoryFormPeer&>(parent);
}

int DefaultTextHeight(const TFont& font) {
  return std::abs(font.Height);
}

}  // namespace

void TMemoryBackend::OverrideResource(const std::string& name, std::optional<std::string> data) {
  overrides_[name] = std::move(data);
}

void TMemoryBackend::Reset() {
  PixelsPerInch = 96;
  MeasureTextHeight = nullptr;
  ExecutablePath = "/usr/bin/huebrook";
  Languages.clear();
  LoopScript = nullptr;
  Clipboard.clear();
  ErrorBoxes.clear();
  overrides_.clear();
  loopRunning_ = false;
}

std::unique_ptr<TFormPeer> TMemoryBackend::CreatePeer(TForm& form) {
  return std::make_unique<TMemoryFormPeer>(form);
}

std::unique_ptr<TEditPeer> TMemoryBackend::CreatePeer(TEdit& edit, TFormPeer& parent) {
  return std::make_unique<TMemoryEditPeer>(edit, FormPeer(parent));
}

std::unique_ptr<TScrollBarPeer> TMemoryBackend::CreatePeer(TScrollBar& bar, TFormPeer& parent) {
  return std::make_unique<TMemoryScrollBarPeer>(bar, FormPeer(parent));
}

std::unique_ptr<TLabelPeer> TMemoryBackend::CreatePeer(TLabel& /*label*/, TFormPeer& parent) {
  return std::make_unique<TMemoryLabelPeer>(FormPeer(parent));
}

int TMemoryBackend::TextHeight(const TFont& font, std::string_view /*text*/) {
  return MeasureTextHeight ? MeasureTextHeight(font) : DefaultTextHeight(font);
}

std::uint32_t TMemoryBackend::SystemColor(TSystemColor color) {
  switch (color) {
    case TSystemColor::Window:
      return 0xFFFFFF;
    case TSystemColor::WindowText:
      return 0x000000;
    case TSystemColor::BtnFace:
      return 0xF0F0F0;
    case TSystemColor::BtnText:
      return 0x000000;
  }
  return 0;
}

std::optional<std::string> TMemoryBackend::FindResource(std::string_view name) {
  // An entry that holds nullopt is returned as it is, which hides the linked resource of that
  // name; only a name without an entry goes on to the linked ones.
  if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
  if (auto data = FindLinkedResource(name)) return std::string(*data);
  return std::nullopt;
}

void TMemoryBackend::ShowErrorBox(const std::string& caption, const std::string& text) {
  ErrorBoxes.push_back({caption, text});
}

// QuitMessageLoop() only lowers the flag: the script runs on until it returns, and can watch
// LoopRunning() to know when to stop. Without a script the loop ends at once.
void TMemoryBackend::RunMessageLoop() {
  loopRunning_ = true;
  if (LoopScript) LoopScript();
  loopRunning_ = false;
}

TMemoryBackend& MemoryBackend() {
  static TMemoryBackend backend;
  return backend;
}

}  // namespace memory

TBackend& Backend() {
  return memory::MemoryBackend();
}
