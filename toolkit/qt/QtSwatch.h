#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "toolkit/Peers.h"
#include "toolkit/qt/QtWidgetPeer.h"

class TLabel;

namespace qt {

// A label: one solid fill of its whole rectangle, with its caption, if any,
// on top.
class TQtSwatch final : public TQtChildPeer<QWidget, TLabelPeer> {
 public:
  TQtSwatch(TLabel& label, QWidget& parent);

  void SetColor(std::uint32_t rgb) override;
  void SetCaption(const std::string& caption) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
  QString caption_;
};

}  // namespace qt
