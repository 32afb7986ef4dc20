#pragma once

#include <QLineEdit>

#include "toolkit/Peers.h"
#include "toolkit/qt/QtWidgetPeer.h"

class TEdit;

namespace qt {

// An entry field. Each user edit is reported once through TEdit::TextEdited
// (Qt's textEdited, which program writes never raise).
class TQtLineEdit final : public TQtFocusPeer<QLineEdit, TEditPeer> {
 public:
  TQtLineEdit(TEdit& edit, QWidget& parent);

  void SetText(const std::string& text) override;
  int SelStart() const override;
  int SelLength() const override;
  void SetSelection(int start, int length) override;
  void SetMaxLength(int maxLength) override;
  void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
  void SetImeDisabled(bool disabled) override;
  void SetAutoSelect(bool autoSelect) override { autoSelect_ = autoSelect; }

  // With composition off the field says it takes no input-method text, so
  // the input method sends plain keys.
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // Keys a desktop's fields take that QLineEdit leaves: Shift+F10 opens the
  // context menu as the Menu key does, and Ctrl+Home and Ctrl+End go to the
  // ends of the line as Home and End do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Qt cuts program writes to its limit as well; ours binds the user only,
  // so Qt's limit is raised to any longer text the program writes.
  void ApplyMaxLength(qsizetype textUnits);

  TEdit& edit_;
  int maxLength_ = 0;
  bool imeDisabled_ = false;
  bool autoSelect_ = true;
};

}  // namespace qt
