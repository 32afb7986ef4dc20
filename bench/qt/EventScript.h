#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QScrollBar;
class QWidget;

// The input events of a user, sent straight to the widget that takes them,
// so that both windows of a comparison get exactly the same events and no
// event loop runs between them.
namespace script {

// One keystroke: press and release.
void Key(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = QString());
// A typed character.
void Type(QWidget& target, QChar character);

void Press(QWidget& target, QPoint at);
// The pointer moved with the left button held.
void Drag(QWidget& target, QPoint to);
void Release(QWidget& target, QPoint at);

// The middle of a horizontal bar's thumb.
QPoint ThumbCentre(const QScrollBar& bar);
// Where the pointer that pressed the thumb at its centre goes to drag the
// bar to `value`, as Qt maps a dragged thumb to a value.
QPoint DragPoint(const QScrollBar& bar, int value);

}  // namespace script
