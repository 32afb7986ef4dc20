#pragma once

#include <QWidget>
#include <string>
#include <utility>

#include "toolkit/Geometry.h"
#include "toolkit/qt/QtText.h"

class TControl;

namespace qt {

// What every Qt peer is besides its portable peer: a widget that belongs to
// a portable control.
class TQtWidgetPeer {
 public:
  virtual QWidget& Widget() = 0;
  virtual TControl& Control() const = 0;

 protected:
  ~TQtWidgetPeer() = default;
};

// The Qt peer behind a control, or null while it has none.
TQtWidgetPeer* QtPeerOf(const TControl& control);

// A child widget `W` as the peer `P` of `control`.
template <class W, class P>
class TQtChildPeer : public W, public P, public TQtWidgetPeer {
 public:
  template <class... Args>
  explicit TQtChildPeer(TControl& control, Args&&... args)
      : W(std::forward<Args>(args)...), control_(control) {}

  void SetBounds(const TRect& bounds) override {
    W::setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
  }
  void SetVisible(bool visible) override { W::setVisible(visible); }
  void SetAccessibleName(const std::string& name) override {
    W::setAccessibleName(ToQString(name));
  }
  QWidget& Widget() override { return *this; }
  TControl& Control() const override { return control_; }

 private:
  TControl& control_;
};

// A child that takes the keyboard focus. Its window remembers the focus
// while it is inactive, so that is what HasFocus reads.
template <class W, class P>
class TQtFocusPeer : public TQtChildPeer<W, P> {
 public:
  using TQtChildPeer<W, P>::TQtChildPeer;
  void SetFocus() override { W::setFocus(Qt::OtherFocusReason); }
  bool HasFocus() const override { return W::window()->focusWidget() == this; }
};

}  // namespace qt
