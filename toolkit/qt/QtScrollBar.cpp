#include "toolkit/qt/QtScrollBar.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <optional>

#include "toolkit/ScrollBar.h"

namespace qt {
namespace {

// The key as the toolkit's key table knows it; nothing for a key that
// table has no place for.
std::optional<TKeyChord> ChordOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  // Chords with the Super key are the desktop's, as the Windows key's are the
  // shell's on Windows.
  if (modifiers & Qt::MetaModifier) return std::nullopt;
  TKeyChord chord(TKey::Tab, modifiers.testFlag(Qt::ControlModifier),
                  modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
                  modifiers.testFlag(Qt::KeypadModifier));
  // With NumLock on, a keypad key comes as its digit; other digits are typed.
  const bool digit = event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
  if (digit && !chord.Keypad) return std::nullopt;
  chord.NumLock = digit;
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_4:
      chord.Key = TKey::Left;
      break;
    case Qt::Key_Right:
    case Qt::Key_6:
      chord.Key = TKey::Right;
      break;
    case Qt::Key_Up:
    case Qt::Key_8:
      chord.Key = TKey::Up;
      break;
    case Qt::Key_Down:
    case Qt::Key_2:
      chord.Key = TKey::Down;
      break;
    case Qt::Key_PageUp:
    case Qt::Key_9:
      chord.Key = TKey::PageUp;
      break;
    case Qt::Key_PageDown:
    case Qt::Key_3:
      chord.Key = TKey::PageDown;
      break;
    case Qt::Key_Home:
    case Qt::Key_7:
      chord.Key = TKey::Home;
      break;
    case Qt::Key_End:
    case Qt::Key_1:
      chord.Key = TKey::End;
      break;
    default:
      return std::nullopt;
  }
  return chord;
}

std::optional<TScrollCode> CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return TScrollCode::LineBack;
    case QAbstractSlider::SliderSingleStepAdd:
      return TScrollCode::LineOn;
    case QAbstractSlider::SliderPageStepSub:
      return TScrollCode::PageBack;
    case QAbstractSlider::SliderPageStepAdd:
      return TScrollCode::PageOn;
    case QAbstractSlider::SliderToMinimum:
      return TScrollCode::Top;
    case QAbstractSlider::SliderToMaximum:
      return TScrollCode::Bottom;
    case QAbstractSlider::SliderMove:
      return TScrollCode::ThumbTrack;
    default:
      return std::nullopt;
  }
}

// Marks the peer's own writes, which report nothing back.
class TWriting {
 public:
  explicit TWriting(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~TWriting() { flag_ = was_; }
  TWriting(const TWriting&) = delete;
  TWriting& operator=(const TWriting&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace

TQtScrollBar::TQtScrollBar(TScrollBar& bar, QWidget& parent)
    : TQtFocusPeer(bar, Qt::Horizontal, &parent), bar_(bar) {
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QAbstractSlider::actionTriggered, this,
          [this](int action) { ActionTriggered(action); });
  // Anything else that moves Qt's value (the context menu's "Scroll here",
  // accessibility) arrives as a thumb position.
  connect(this, &QAbstractSlider::valueChanged, this, [this](int value) { ValueChanged(value); });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { Released(); });
}

void TQtScrollBar::SetKind(TScrollBarKind kind) {
  TWriting writing(writing_);
  setOrientation(kind == TScrollBarKind::Horizontal ? Qt::Horizontal : Qt::Vertical);
}

void TQtScrollBar::SetRange(int min, int max) {
  TWriting writing(writing_);
  setRange(min, max);
}

void TQtScrollBar::SetPosition(int position) {
  TWriting writing(writing_);
  setValue(position);
}

void TQtScrollBar::SetSteps(int smallChange, int largeChange) {
  setSingleStep(smallChange);
  setPageStep(largeChange);
}

QRect TQtScrollBar::PartRect(QStyle::SubControl part) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  return style()->subControlRect(QStyle::CC_ScrollBar, &option, part, this);
}

void TQtScrollBar::ActionTriggered(int action) {
  const std::optional<TScrollCode> code = CodeOf(action);
  if (!code) return;
  // Qt has moved its slider for the action already; the control decides
  // where it ends, and Qt then takes that as its value.
  const int asked = sliderPosition();
  bar_.Scroll(*code, asked);
  TWriting writing(writing_);
  setSliderPosition(bar_.Position());
}

void TQtScrollBar::ValueChanged(int value) {
  if (writing_ || value == bar_.Position()) return;
  bar_.Scroll(TScrollCode::ThumbPosition, value);
  if (value != bar_.Position()) SetPosition(bar_.Position());
}

void TQtScrollBar::Released() {
  bar_.Scroll(TScrollCode::ThumbPosition, sliderPosition());
  bar_.Scroll(TScrollCode::EndScroll);
}

void TQtScrollBar::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers =
      event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  if (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) {
    // The bar's menu, as the Menu key opens it: at the bar's middle, where
    // its "Scroll here" then points.
    const QPoint at = rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at), modifiers);
    QApplication::sendEvent(this, &menu);
    event->accept();
    return;
  }
  const std::optional<TKeyChord> chord = ChordOf(*event);
  const std::optional<TScrollCode> code =
      chord ? TScrollBar::ScrollCodeForKey(*chord) : std::nullopt;
  if (!code) {
    event->ignore();
    return;
  }
  event->accept();
  bar_.Scroll(*code);
}

void TQtScrollBar::wheelEvent(QWheelEvent* event) {
  event->ignore();
}

}  // namespace qt
