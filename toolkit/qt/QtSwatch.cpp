#include "toolkit/qt/QtSwatch.h"

#include <QPainter>

#include "toolkit/Label.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtText.h"

namespace qt {

TQtSwatch::TQtSwatch(TLabel& label, QWidget& parent) : TQtChildPeer(label, &parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TQtSwatch::SetColor(std::uint32_t rgb) {
  color_ = ToQColor(rgb);
  update();
}

void TQtSwatch::SetCaption(const std::string& caption) {
  caption_ = ToQString(caption);
  update();
}

void TQtSwatch::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), color_);
  if (!caption_.isEmpty()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
  }
}

}  // namespace qt
