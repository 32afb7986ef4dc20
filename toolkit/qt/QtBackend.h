#pragma once

#include <QIcon>
#include <map>
#include <string>

#include "toolkit/Backend.h"

namespace qt {

// The Qt 6 Widgets platform. It needs the Qt application object of a
// TQtSession while it is used.
class TQtBackend final : public TBackend {
 public:
  std::unique_ptr<TFormPeer> CreatePeer(TForm& form) override;
  std::unique_ptr<TEditPeer> CreatePeer(TEdit& edit, TFormPeer& parent) override;
  std::unique_ptr<TScrollBarPeer> CreatePeer(TScrollBar& bar, TFormPeer& parent) override;
  std::unique_ptr<TLabelPeer> CreatePeer(TLabel& label, TFormPeer& parent) override;

  // Qt's own logical resolution, which is 96 wherever Qt itself scales the
  // window, so nothing is scaled twice.
  int ScreenPixelsPerInch() override;
  int TextHeight(const TFont& font, std::string_view text) override;
  std::uint32_t SystemColor(TSystemColor color) override;
  std::optional<std::string> FindResource(std::string_view name) override;
  std::string ExecutableName() override;
  // QLocale's, which follow LANGUAGE, LC_ALL, LC_MESSAGES and LANG.
  std::vector<std::string> UiLanguages() override;
  void ShowErrorBox(const std::string& caption, const std::string& text) override;
  void RunMessageLoop() override;
  void QuitMessageLoop() override;

  // The picture of an icon resource; an empty icon when there is none.
  QIcon LoadIcon(const std::string& resourceName);
  // Lets the icons go, while the Qt application object that their pictures
  // need still stands.
  void ForgetIcons() { icons_.clear(); }

 private:
  std::map<std::string, QIcon, std::less<>> icons_;
};

TQtBackend& QtBackend();

}  // namespace qt
