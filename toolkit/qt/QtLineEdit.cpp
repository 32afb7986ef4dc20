/*
 * Runs an entry field on QLineEdit: user edits go out as UTF-8, while the program's text,
 * selection and limit come in. Positions are converted both ways between the toolkit's characters
 * and Qt's string units. The limit as asked stays in maxLength_, and Qt's own limit is worked out
 * again from it at each program write. The event handlers act before QLineEdit and pass on what
 * they do not take.
 */
#include "toolkit/qt/QtLineEdit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

#include "toolkit/Edit.h"
#include "toolkit/qt/QtText.h"

namespace qt {
namespace {

// QLineEdit's own default limit.
constexpr int kNoLimit = 32767;

bool ByKeyboard(Qt::FocusReason reason) {
  return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

}  // namespace

TQtLineEdit::TQtLineEdit(TEdit& edit, QWidget& parent) : TQtFocusPeer(edit, &parent), edit_(edit) {
  setFrame(true);
  setTextMargins(0, 0, 0, 0);
  setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setMaxLength(kNoLimit);
  connect(this, &QLineEdit::textEdited, this,
          [this](const QString& text) { edit_.TextEdited(ToUtf8(text)); });
}

void TQtLineEdit::SetText(const std::string& text) {
  const QString shown = ToQString(text);
  // Before setText, which would cut the text at the old limit.
  ApplyMaxLength(shown.size());
  setText(shown);  // emits no textEdited; the caret ends up at the end
}

int TQtLineEdit::SelStart() const {
  return ToChars(text(), hasSelectedText() ? selectionStart() : cursorPosition());
}

// Both ends are converted and then subtracted, as a length in units need not be the same in
// characters.
int TQtLineEdit::SelLength() const {
  if (!hasSelectedText()) return 0;
  const int start = selectionStart();
  return ToChars(text(), start + selectionLength()) - ToChars(text(), start);
}

void TQtLineEdit::SetSelection(int start, int length) {
  const QString shown = text();
  const int from = ToUnits(shown, start);
  if (length == 0) {
    // Placing the caret drops the selection anyway; a deselect() with none
    // would only tell the input method again about an unchanged field.
    if (hasSelectedText()) deselect();
    setCursorPosition(from);
    return;
  }
  setSelection(from, ToUnits(shown, start + length) - from);
}

void TQtLineEdit::SetMaxLength(int maxLength) {
  maxLength_ = maxLength;
  ApplyMaxLength(text().size());
}

void TQtLineEdit::ApplyMaxLength(qsizetype textUnits) {
  // With a limit of 5, a program text of 8 units raises Qt's limit to 8, and a later one of 3
  // brings it back to 5.
  const int limit = maxLength_ == 0 ? kNoLimit : std::max(maxLength_, static_cast<int>(textUnits));
  if (maxLength() != limit) setMaxLength(limit);
}

void TQtLineEdit::SetImeDisabled(bool disabled) {
  imeDisabled_ = disabled;
  setAttribute(Qt::WA_InputMethodEnabled, !disabled);
}

QVariant TQtLineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
  if (imeDisabled_ && query == Qt::ImEnabled) return false;
  return QLineEdit::inputMethodQuery(query);
}

void TQtLineEdit::inputMethodEvent(QInputMethodEvent* event) {
  // Composed text that arrives all the same is refused.
  if (imeDisabled_) {
    event->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

void TQtLineEdit::focusInEvent(QFocusEvent* event) {
  // Qt selects the whole text on focus by keyboard; without AutoSelect the
  // caret and selection stay where they were.
  const bool keep = !autoSelect_ && ByKeyboard(event->reason());
  const int cursor = cursorPosition();
  const int start = selectionStart();
  const int length = selectionLength();
  QLineEdit::focusInEvent(event);
  if (!keep) return;
  // selectionStart() is -1 when nothing was selected.
  if (start >= 0) {
    setSelection(start, length);
  } else {
    deselect();
    setCursorPosition(cursor);
  }
}

void TQtLineEdit::keyPressEvent(QKeyEvent* event) {
  // Without the keypad mark, the keypad's Home and End compare like the main ones.
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
    // What the Menu key makes Qt send: a menu at the caret.
    const QPoint at = cursorRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), modifiers);
    QApplication::sendEvent(this, &menu);
    event->accept();
    return;
  }
  const bool ends = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
  // Shift may be held too: Ctrl+Shift+Home selects back to the start.
  if (ends && (modifiers & ~Qt::KeyboardModifiers(Qt::ShiftModifier)) == Qt::ControlModifier) {
    const bool mark = modifiers.testFlag(Qt::ShiftModifier);
    if (event->key() == Qt::Key_Home) {
      home(mark);
    } else {
      end(mark);
    }
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace qt
