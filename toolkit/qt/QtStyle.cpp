#include "toolkit/qt/QtStyle.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace qt {

TQtStyle::TQtStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void TQtStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  QProxyStyle::drawComplexControl(control, option, painter, widget);
  if (control != CC_ScrollBar || !(option->state & State_HasFocus)) return;
  // The focus cue: the bar's edge and the thumb's drawn in the highlight
  // colour, two pixels wide, as Fusion marks a focused field's frame but
  // plainer, since a bar has no caret to show the focus besides.
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (bar == nullptr) return;
  const QColor cue = option->palette.color(QPalette::Highlight);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setBrush(Qt::NoBrush);
  QPen pen(cue, 2);
  pen.setJoinStyle(Qt::MiterJoin);
  painter->setPen(pen);
  painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
  const QRect thumb = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
  if (!thumb.isEmpty()) painter->drawRect(QRectF(thumb).adjusted(1, 1, -1, -1));
  painter->restore();
}

int TQtStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ScrollBar_LeftClickAbsolutePosition:
    case SH_ScrollBar_Transient:
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

}  // namespace qt
