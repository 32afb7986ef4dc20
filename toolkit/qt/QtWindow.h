#pragma once

#include <QWidget>

#include <memory>

#include "toolkit/Peers.h"
#include "toolkit/qt/QtPlacement.h"
#include "toolkit/qt/QtWidgetPeer.h"

class TForm;

namespace qt {

// A form's top-level window. Tab and Shift+Tab follow the form's tab order;
// activation, the close button, the system menu and the close keystroke go
// to the form's entry points.
class TQtWindow final : public QWidget, public TFormPeer, public TQtWidgetPeer {
 public:
  explicit TQtWindow(TForm& form);

  // The outer corner of the frame, and the client size.
  void SetBounds(const TRect& bounds) override;
  void SetVisible(bool visible) override;
  void SetAccessibleName(const std::string& name) override;
  void SetFocus() override { activateWindow(); }
  bool HasFocus() const override { return isActiveWindow(); }
  void SetCaption(const std::string& caption) override;
  void SetBorder(TFormBorderStyle style, TBorderIcons icons) override;
  void SetColor(std::uint32_t rgb) override;
  void SetFont(const TFont& font) override;
  void SetIcon(const std::string& resourceName) override;
  void SetTabOrder(const std::vector<TWinControl*>& stops) override;

  QWidget& Widget() override { return *this; }
  TControl& Control() const override;

 protected:
  bool focusNextPrevChild(bool next) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplySize();

  TForm& form_;
  TRect bounds_;
  TFormBorderStyle style_ = TFormBorderStyle::Sizeable;
  bool placed_ = false;  // shown once, at the place it was given
  std::unique_ptr<TX11Placement> placement_;
};

}  // namespace qt
