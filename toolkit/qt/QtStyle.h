#pragma once

#include <QProxyStyle>

namespace qt {

// Fusion, the look Qt programs share across Linux desktops, with what a form
// needs of it: a focused scroll bar shows that it has the focus (Fusion draws
// no cue of its own), and a scroll bar behaves as the platform control
// whatever the platform theme asks: a click in the track pages, it never
// jumps to the click, and the bars never hide as overlays do.
class TQtStyle final : public QProxyStyle {
 public:
  TQtStyle();

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace qt
