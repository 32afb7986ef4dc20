#include "toolkit/qt/QtWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPalette>

#include "toolkit/Form.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtFrameStyle.h"
#include "toolkit/qt/QtText.h"

namespace qt {
namespace {

bool Has(TBorderIcons icons, TBorderIcon icon) {
  return (icons & static_cast<TBorderIcons>(icon)) != 0;
}

bool FixedSize(TFormBorderStyle style) {
  return style != TFormBorderStyle::Sizeable;
}

Qt::WindowFlags FlagsFor(TFormBorderStyle style, TBorderIcons icons) {
  if (style == TFormBorderStyle::None) return Qt::Window | Qt::FramelessWindowHint;
  Qt::WindowFlags flags = style == TFormBorderStyle::ToolWindow ? Qt::Tool : Qt::Window;
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (Has(icons, TBorderIcon::SystemMenu)) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (Has(icons, TBorderIcon::Minimize)) flags |= Qt::WindowMinimizeButtonHint;
    if (Has(icons, TBorderIcon::Maximize)) flags |= Qt::WindowMaximizeButtonHint;
  }
  return flags;
}

}  // namespace

TQtWindow::TQtWindow(TForm& form) : QWidget(nullptr), form_(form) {
  setAutoFillBackground(true);
}

TControl& TQtWindow::Control() const {
  return form_;
}

void TQtWindow::SetBounds(const TRect& bounds) {
  bounds_ = bounds;
  ApplySize();
  if (!isVisible()) {
    // Before the window is shown, Qt places the frame's outer corner.
    move(bounds.Left, bounds.Top);
    return;
  }
  // Once shown, move() places the client area; keep the frame's corner.
  const QPoint frame = geometry().topLeft() - frameGeometry().topLeft();
  move(bounds.Left + frame.x(), bounds.Top + frame.y());
}

void TQtWindow::SetVisible(bool visible) {
  // The first show places the frame, by the screen's pixels, wholly on the
  // screen.
  if (visible && !placed_ && !isVisible()) {
    placed_ = true;
    if (!placement_) placement_ = TX11Placement::Begin(*this);
    if (placement_) placement_->Place({bounds_.Left, bounds_.Top});
    placement_.reset();
  }
  setVisible(visible);
}

void TQtWindow::SetAccessibleName(const std::string& name) {
  setAccessibleName(ToQString(name));
}

void TQtWindow::ApplySize() {
  if (FixedSize(style_)) {
    setFixedSize(bounds_.Width, bounds_.Height);
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(bounds_.Width, bounds_.Height);
  }
}

void TQtWindow::SetCaption(const std::string& caption) {
  setWindowTitle(ToQString(caption));
}

void TQtWindow::SetBorder(TFormBorderStyle style, TBorderIcons icons) {
  style_ = style;
  const Qt::WindowFlags flags = FlagsFor(style, icons);
  if (flags != windowFlags()) {
    const bool shown = isVisible();
    setWindowFlags(flags);  // hides the window
    if (shown) show();
  }
  ApplySize();
  // The frame is known now: what placing the window needs is asked while
  // its controls are made.
  if (!placed_ && !placement_ && !isVisible()) placement_ = TX11Placement::Begin(*this);
}

void TQtWindow::SetColor(std::uint32_t rgb) {
  QPalette colours = palette();
  colours.setColor(QPalette::Window, ToQColor(rgb));
  setPalette(colours);
}

void TQtWindow::SetFont(const TFont& font) {
  setFont(ToQFont(font));
  QPalette colours = palette();
  const QColor text = ToQColor(ColorToRGB(font.Color));
  colours.setColor(QPalette::WindowText, text);
  colours.setColor(QPalette::Text, text);
  setPalette(colours);
}

void TQtWindow::SetIcon(const std::string& resourceName) {
  setWindowIcon(resourceName.empty() ? QIcon() : QtBackend().LoadIcon(resourceName));
}

void TQtWindow::SetTabOrder(const std::vector<TWinControl*>& stops) {
  // Tab itself is ours (focusNextPrevChild); Qt's chain is kept in the same
  // order for whatever else walks it, such as accessibility.
  QWidget* previous = nullptr;
  for (TWinControl* stop : stops) {
    TQtWidgetPeer* peer = QtPeerOf(*stop);
    if (peer == nullptr) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, &peer->Widget());
    previous = &peer->Widget();
  }
}

bool TQtWindow::focusNextPrevChild(bool next) {
  TWinControl* target = form_.FindNextTabStop(form_.ActiveControl(), next);
  TQtWidgetPeer* peer = target != nullptr ? QtPeerOf(*target) : nullptr;
  if (peer == nullptr) return false;
  peer->Widget().setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void TQtWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Qt gives the focus to its remembered or first widget right after this
  // event; the form's choice comes first.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) form_.Activated();
}

bool TQtWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // The desktop switched its palette (light to dark, another theme): Qt has
  // taken the new one, and the form's system colours follow it.
  if (event->type() == QEvent::ApplicationPaletteChange) {
    form_.SystemColorsChanged();
    TellFrameStyle(*this);
  }
  // The frame is drawn to match from the window's first showing.
  if (event->type() == QEvent::WinIdChange) TellFrameStyle(*this);
  return handled;
}

void TQtWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  form_.CloseRequested();
}

}  // namespace qt
