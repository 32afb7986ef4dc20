#include "toolkit/qt/QtSwatch.h"

#include <QAccessibleWidget>
#include <QPainter>

#include "toolkit/Label.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtText.h"

namespace qt {
namespace {

// A named swatch is a picture of its colour; an unnamed one is decoration,
// as any plain widget.
class TSwatchAccessible final : public QAccessibleWidget {
 public:
  explicit TSwatchAccessible(QWidget* swatch) : QAccessibleWidget(swatch) {}
  QAccessible::Role role() const override {
    return widget()->accessibleName().isEmpty() ? QAccessible::Client : QAccessible::Graphic;
  }
};

QAccessibleInterface* SwatchAccessible(const QString& key, QObject* object) {
  // The swatch has no meta-object of its own: Qt asks by its base's name.
  if (key != QLatin1String("QWidget")) return nullptr;
  auto* swatch = dynamic_cast<TQtSwatch*>(object);
  return swatch != nullptr ? new TSwatchAccessible(swatch) : nullptr;
}

}  // namespace

TQtSwatch::TQtSwatch(TLabel& label, QWidget& parent) : TQtChildPeer(label, &parent) {
  static const bool factoryInstalled = (QAccessible::installFactory(&SwatchAccessible), true);
  (void)factoryInstalled;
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
