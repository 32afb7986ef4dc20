/*
 * Finds a control's Qt side by cross-casting its portable peer.
 */
#include "toolkit/qt/QtWidgetPeer.h"

#include "toolkit/Control.h"

namespace qt {

TQtWidgetPeer* QtPeerOf(const TControl& control) {
  return dynamic_cast<TQtWidgetPeer*>(control.BasePeer());
}

}  // namespace qt
