/*
 * Plays a user's keys and mouse to a widget by building Qt events and sending them directly.
 * Delivery is synchronous, so the handlers that a key or pointer event calls directly have run
 * when the function returns. A drag is a Press at ThumbCentre, any number of Drag calls to places
 * found by DragPoint, then a Release. Those places come from the bar's own style, so they follow
 * its current size, range and thumb.
 */
#include "EventScript.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <stdexcept>

namespace script {
namespace {

void SendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons) {
  const QPointF local(at);
  QMouseEvent event(type, local, QPointF(target.mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(&target, &event);
}

// The bar's style option, as QScrollBar makes it for itself.
QStyleOptionSlider OptionOf(const QScrollBar& bar) {
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.invertedAppearance();
  // initFrom knows nothing of orientation, so the state flag is set by hand for styles that read
  // it.
  if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
  return option;
}

QRect PartRect(const QScrollBar& bar, QStyle::SubControl part) {
  const QStyleOptionSlider option = OptionOf(bar);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

}  // namespace

void Key(QWidget& target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(&target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(&target, &release);
}

void Type(QWidget& target, QChar character) {
  const QChar upper = character.toUpper();
  // Qt's key codes for digits and capital letters equal their character codes, so 'x' is sent as
  // Key_X with the text "x". Other characters go as Key_unknown and are carried by the text alone.
  const bool keyed = (upper >= u'0' && upper <= u'9') || (upper >= u'A' && upper <= u'Z');
  Key(target, keyed ? static_cast<Qt::Key>(upper.unicode()) : Qt::Key_unknown, Qt::NoModifier,
      QString(character));
}

void Press(QWidget& target, QPoint at) {
  SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}

void Drag(QWidget& target, QPoint to) {
  // A move names no button as its cause but reports the left one as held; without that the bar
  // would not take it as a drag. In a release it is the other way round.
  SendMouse(target, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
}

void Release(QWidget& target, QPoint at) {
  SendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

QPoint ThumbCentre(const QScrollBar& bar) {
  return PartRect(bar, QStyle::SC_ScrollBarSlider).center();
}

QPoint DragPoint(const QScrollBar& bar, int value) {
  const QRect groove = PartRect(bar, QStyle::SC_ScrollBarGroove);
  const QRect thumb = PartRect(bar, QStyle::SC_ScrollBarSlider);
  // While dragging, Qt keeps the pointer at the distance from the thumb's left edge where it was
  // pressed. A thumb 20 wide has its centre 9 from the left; in a groove 200 wide starting at 0,
  // the span is 180 and the value 255 of 0 to 255 is at 0 + 9 + 180 = 189.
  const int offset = ThumbCentre(bar).x() - thumb.left();
  const int span = groove.width() - thumb.width();
  const int guess = groove.left() + offset +
                    QStyle::sliderPositionFromValue(bar.minimum(), bar.maximum(), value, span);
  // Converting a value to a pixel and back rounds twice, so nearby pixels are tried too, nearest
  // first. If the span has fewer pixels than the range has values, some values have no pixel at
  // all and end in the exception.
  for (int delta = 0; delta <= 4; ++delta) {
    for (int x : {guess - delta, guess + delta}) {
      if (QStyle::sliderValueFromPosition(bar.minimum(), bar.maximum(), x - offset - groove.left(),
                                          span) == value) {
        return {x, bar.height() / 2};
      }
    }
  }
  throw std::logic_error("no pointer place drags the thumb to that value");
}

}  // namespace script
