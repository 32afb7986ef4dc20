#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>

#include "toolkit/Peers.h"
#include "toolkit/qt/QtWidgetPeer.h"

class TScrollBar;

namespace qt {

// A scroll bar that behaves as the platform scroll bar control: each user
// action goes to TScrollBar::Scroll, which decides the position; the keys are
// the platform's (Qt's own differ) and the wheel is left to the window.
class TQtScrollBar final : public TQtFocusPeer<QScrollBar, TScrollBarPeer> {
 public:
  TQtScrollBar(TScrollBar& bar, QWidget& parent);

  void SetKind(TScrollBarKind kind) override;
  void SetRange(int min, int max) override;
  void SetPosition(int position) override;
  void SetSteps(int smallChange, int largeChange) override;
  // Qt sizes the thumb from the page step; there is no separate page size.
  void SetPageSize(int /*pageSize*/) override {}

  // Where a part (arrow, track, thumb, groove) is, in this widget.
  QRect PartRect(QStyle::SubControl part) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void ActionTriggered(int action);
  void ValueChanged(int value);
  void Released();

  TScrollBar& bar_;
  bool writing_ = false;
};

}  // namespace qt
