/*
 * Plays the user on a shown form: it sends key and mouse events to the form's window through QTest
 * and reads back what the widgets show. Controls are resolved to their Qt peers, and points found
 * inside a widget are mapped to the window before an event is sent. A thumb drag takes several
 * calls, PressThumb, then MoveThumb, then ReleaseThumb, which share the bar, the grip offset and
 * the last pointer place. Meanwhile a timer closes message boxes and keeps their words for
 * TakeReports.
 */
#include "toolkit/qt/QtRobot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMessageBox>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/ScrollBar.h"
#include "toolkit/Utf8.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtLineEdit.h"
#include "toolkit/qt/QtScrollBar.h"
#include "toolkit/qt/QtText.h"

namespace qt {
namespace {

template <class Peer>
Peer& PeerOf(const TControl& control) {
  // The cast gives null both for a control without a peer and for a peer of another kind, so
  // either one throws.
  auto* peer = dynamic_cast<Peer*>(QtPeerOf(control));
  if (peer == nullptr) throw std::logic_error("the robot acts on a control that is not shown");
  return *peer;
}

std::pair<Qt::Key, Qt::KeyboardModifiers> Chord(TKey key) {
  switch (key) {
    case TKey::Left:
      return {Qt::Key_Left, Qt::NoModifier};
    case TKey::Right:
      return {Qt::Key_Right, Qt::NoModifier};
    case TKey::Up:
      return {Qt::Key_Up, Qt::NoModifier};
    case TKey::Down:
      return {Qt::Key_Down, Qt::NoModifier};
    case TKey::Home:
      return {Qt::Key_Home, Qt::NoModifier};
    case TKey::End:
      return {Qt::Key_End, Qt::NoModifier};
    case TKey::PageUp:
      return {Qt::Key_PageUp, Qt::NoModifier};
    case TKey::PageDown:
      return {Qt::Key_PageDown, Qt::NoModifier};
    case TKey::ShiftLeft:
      return {Qt::Key_Left, Qt::ShiftModifier};
    case TKey::ShiftRight:
      return {Qt::Key_Right, Qt::ShiftModifier};
    case TKey::ShiftHome:
      return {Qt::Key_Home, Qt::ShiftModifier};
    case TKey::ShiftEnd:
      return {Qt::Key_End, Qt::ShiftModifier};
    case TKey::Backspace:
      return {Qt::Key_Backspace, Qt::NoModifier};
    case TKey::Delete:
      return {Qt::Key_Delete, Qt::NoModifier};
    case TKey::Tab:
      return {Qt::Key_Tab, Qt::NoModifier};
    case TKey::ShiftTab:
      // Qt reports Shift+Tab as a key of its own, Backtab, with Shift still marked.
      return {Qt::Key_Backtab, Qt::ShiftModifier};
    case TKey::Enter:
      return {Qt::Key_Return, Qt::NoModifier};
    case TKey::Escape:
      return {Qt::Key_Escape, Qt::NoModifier};
    case TKey::Undo:
      return {Qt::Key_Z, Qt::ControlModifier};
    case TKey::Cut:
      return {Qt::Key_X, Qt::ControlModifier};
    case TKey::Copy:
      return {Qt::Key_C, Qt::ControlModifier};
    case TKey::Paste:
      return {Qt::Key_V, Qt::ControlModifier};
    case TKey::SelectAll:
      return {Qt::Key_A, Qt::ControlModifier};
  }
  return {Qt::Key_unknown, Qt::NoModifier};
}

// The key a keyboard would report with a typed character.
Qt::Key KeyFor(const QString& typed) {
  if (typed.size() != 1) return Qt::Key_unknown;
  const char16_t c = typed[0].toUpper().unicode();
  // For these characters Qt's key code equals the upper-case character: 'a' becomes 'A', 0x41,
  // which is Qt::Key_A. For others the event's text alone carries the character.
  if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || c == u' ') {
    return static_cast<Qt::Key>(c);
  }
  return Qt::Key_unknown;
}

QPoint Centre(const QRect& rect) {
  return {rect.left() + rect.width() / 2, rect.top() + rect.height() / 2};
}

}  // namespace

TQtRobot::TQtRobot(TForm& form) : form_(form), window_(PeerOf<TQtWidgetPeer>(form).Widget()) {
  // A modal box runs its own event loop while the code that opened it waits, so it has to be
  // answered from a timer, which that loop still serves.
  QObject::connect(&answerer_, &QTimer::timeout, [this] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    // Title and text are copied before the click, which closes the box.
    reports_.push_back({ToUtf8(box->windowTitle()), ToUtf8(box->text())});
    box->button(QMessageBox::Ok)->click();
  });
  answerer_.start(5);
  // Events wait for an active window, since keys go to whichever widget has the focus in it.
  if (!QTest::qWaitForWindowActive(&window_)) {
    throw std::runtime_error("the form's window did not become active");
  }
}

QWindow& TQtRobot::Window() const {
  return *window_.windowHandle();
}

QPoint TQtRobot::InWindow(const QWidget& widget, QPoint point) const {
  return widget.mapTo(&window_, point);
}

void TQtRobot::Type(std::string_view text) {
  // The copy lives as long as the loop that walks over its characters.
  const std::string keys(text);
  for (std::string_view c : text::SplitChars(keys)) {
    const QString typed = ToQString(std::string(c));
    // One press and release per character, with no modifier even for a capital: the text says
    // which character it is.
    QTest::sendKeyEvent(QTest::Click, &Window(), KeyFor(typed), typed, Qt::NoModifier);
  }
}

void TQtRobot::Press(const TKeyChord& chord) {
  auto [code, modifiers] = Chord(chord.Key);
  // Added to what the key already brings, so ShiftLeft with Ctrl gives Ctrl+Shift+Left.
  if (chord.Ctrl) modifiers |= Qt::ControlModifier;
  if (chord.Shift) modifiers |= Qt::ShiftModifier;
  if (chord.Alt) modifiers |= Qt::AltModifier;
  QString text;
  if (chord.Keypad) {
    // What X reports for a keypad key: its digit when exactly one of NumLock
    // and Shift is on, else the key it moves by, both marked as the keypad's.
    const char digit = chord.KeypadDigit();
    // Enter is the one keypad key taken without a digit.
    if (digit == 0 && chord.BaseKey() != TKey::Enter) {
      throw std::logic_error("the keypad has no such key");
    }
    modifiers |= Qt::KeypadModifier;
    if (chord.BaseKey() == TKey::Enter) {
      code = Qt::Key_Enter;
    } else if (chord.NumLock != chord.ShiftHeld()) {
      // '7' gives Key_0 + 7, which is Key_7. When NumLock and Shift are both on or both off, the
      // code from Chord stays, with no text.
      code = digit == '.' ? Qt::Key_Period : static_cast<Qt::Key>(Qt::Key_0 + (digit - '0'));
      text = QString(QChar::fromLatin1(digit));
    }
  }
  if (text.isEmpty()) {
    QTest::keyClick(&Window(), code, modifiers);
  } else {
    QTest::sendKeyEvent(QTest::Click, &Window(), code, text, modifiers);
  }
}

QPoint TQtRobot::CaretPoint(TQtLineEdit& field, int position) const {
  const int wanted = ToUnits(field.text(), position);
  const int y = field.height() / 2;
  // The middle of the run of pixels that place the caret there.
  int first = -1;
  int last = -1;
  // Qt maps points to caret places but not back, so each pixel across the field is tried at
  // mid-height. If pixels 40 to 46 give the wanted place, the answer is 43, well away from the
  // neighbouring places.
  for (int x = 0; x < field.width(); ++x) {
    if (field.cursorPositionAt(QPoint(x, y)) != wanted) continue;
    if (first < 0) first = x;
    last = x;
  }
  // Also the case for a place scrolled out of view.
  if (first < 0) throw std::logic_error("no point of the field puts the caret there");
  return {(first + last) / 2, y};
}

void TQtRobot::Click(TEdit& field, int position) {
  auto& edit = PeerOf<TQtLineEdit>(field);
  QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier,
                    InWindow(edit, CaretPoint(edit, position)));
}

void TQtRobot::Select(TEdit& field, int start, int length) {
  auto& edit = PeerOf<TQtLineEdit>(field);
  // Both points are worked out before the press, on the field as it stands. The caret ends at
  // start + length, so a negative length drags backwards.
  const QPoint from = InWindow(edit, CaretPoint(edit, start));
  const QPoint to = InWindow(edit, CaretPoint(edit, start + length));
  QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, from);
  QTest::mouseMove(&Window(), to);
  QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, to);
}

void TQtRobot::Click(TScrollBar& bar, TScrollPart part) {
  auto& scroll = PeerOf<TQtScrollBar>(bar);
  QStyle::SubControl control = QStyle::SC_ScrollBarSubLine;
  switch (part) {
    case TScrollPart::BackArrow:
      control = QStyle::SC_ScrollBarSubLine;
      break;
    case TScrollPart::ForwardArrow:
      control = QStyle::SC_ScrollBarAddLine;
      break;
    case TScrollPart::BackTrack:
      // The page parts are the stretches of track on either side of the thumb.
      control = QStyle::SC_ScrollBarSubPage;
      break;
    case TScrollPart::ForwardTrack:
      control = QStyle::SC_ScrollBarAddPage;
      break;
  }
  const QRect rect = scroll.PartRect(control);
  if (rect.isEmpty()) return;  // the thumb fills that side: nothing to click
  QTest::mouseClick(&Window(), Qt::LeftButton, Qt::NoModifier, InWindow(scroll, Centre(rect)));
}

void TQtRobot::PressThumb(TScrollBar& bar) {
  auto& scroll = PeerOf<TQtScrollBar>(bar);
  const QRect thumb = scroll.PartRect(QStyle::SC_ScrollBarSlider);
  const QPoint at = Centre(thumb);
  // How far along the bar the pointer holds the thumb from its leading edge: a thumb from 20 to 39
  // is held at 30, an offset of 10. MoveThumb needs it to turn a thumb place into a pointer place.
  clickOffset_ =
      scroll.orientation() == Qt::Horizontal ? at.x() - thumb.left() : at.y() - thumb.top();
  // Kept as a plain pointer, so the bar must outlive the drag.
  dragged_ = &scroll;
  pointer_ = InWindow(scroll, at);
  QTest::mousePress(&Window(), Qt::LeftButton, Qt::NoModifier, pointer_);
}

void TQtRobot::MoveThumb(int position) {
  if (dragged_ == nullptr) throw std::logic_error("MoveThumb without PressThumb");
  TQtScrollBar& scroll = *dragged_;
  const bool horizontal = scroll.orientation() == Qt::Horizontal;
  const QRect groove = scroll.PartRect(QStyle::SC_ScrollBarGroove);
  const QRect thumb = scroll.PartRect(QStyle::SC_ScrollBarSlider);
  const int start = horizontal ? groove.left() : groove.top();
  const int length = horizontal ? thumb.width() : thumb.height();
  // The pixels the thumb can travel. A groove from 16 to 115 with a thumb of 20 gives 115 - 20 + 1
  // - 16 = 80. On a range of 0 to 100, position 50 then lies 40 along, and with an offset of 10
  // the guess is 16 + 10 + 40 = 66.
  const int span = (horizontal ? groove.right() : groove.bottom()) - length + 1 - start;
  // The pointer place that Qt maps back to `position`, found the way Qt
  // maps a dragged thumb to a value.
  const int guess = start + clickOffset_ +
                    QStyle::sliderPositionFromValue(scroll.minimum(), scroll.maximum(), position,
                                                    span, scroll.invertedAppearance());
  int along = -1;
  // Rounding to a pixel and back may miss the position by a little, so places up to 4 pixels
  // either side are tried, nearest first.
  for (int delta = 0; delta <= 4 && along < 0; ++delta) {
    for (int candidate : {guess - delta, guess + delta}) {
      const int value = QStyle::sliderValueFromPosition(scroll.minimum(), scroll.maximum(),
                                                        candidate - clickOffset_ - start, span,
                                                        scroll.invertedAppearance());
      if (value == position) {
        along = candidate;
        break;
      }
    }
  }
  // Happens where the range has many more values than the thumb has pixels to travel: over 80
  // pixels, most of 0 to 1000 cannot be reached.
  if (along < 0) throw std::logic_error("no pointer place drags the thumb to that position");
  // Across the bar the pointer stays in the middle, so only the movement along it counts.
  const QPoint centre = Centre(scroll.rect());
  const QPoint local = horizontal ? QPoint(along, centre.y()) : QPoint(centre.x(), along);
  pointer_ = InWindow(scroll, local);
  QTest::mouseMove(&Window(), pointer_);
}

void TQtRobot::ReleaseThumb() {
  if (dragged_ == nullptr) throw std::logic_error("ReleaseThumb without PressThumb");
  dragged_ = nullptr;
  // Released where the pointer last was, so letting go moves the thumb no further.
  QTest::mouseRelease(&Window(), Qt::LeftButton, Qt::NoModifier, pointer_);
}

void TQtRobot::CloseWindow() {
  // The window system's close request, as from the close button.
  Window().close();
}

void TQtRobot::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(ToQString(std::string(text)));
}

std::string TQtRobot::ClipboardText() {
  return ToUtf8(QGuiApplication::clipboard()->text());
}

std::vector<Robot::TReport> TQtRobot::TakeReports() {
  // The list is emptied as it is handed over, so each report is given out once.
  return std::exchange(reports_, {});
}

TWinControl* TQtRobot::Focused() {
  QWidget* focus = QApplication::focusWidget();
  for (TControl* control : form_.Controls()) {
    TQtWidgetPeer* peer = QtPeerOf(*control);
    // Only the peer's own widget counts: null comes back when nothing has the focus or when it is
    // on a widget that is no control's peer.
    if (peer != nullptr && &peer->Widget() == focus) return dynamic_cast<TWinControl*>(control);
  }
  return nullptr;
}

std::uint32_t TQtRobot::ShownColor(TControl& control) {
  QWidget& widget = PeerOf<TQtWidgetPeer>(control).Widget();
  const QPoint at = InWindow(widget, Centre(widget.rect()));
  // Grabbed from the window rather than the widget, so the pixel includes what is painted behind
  // or over the control's centre.
  const QImage image = window_.grab(QRect(at, QSize(1, 1))).toImage();
  return ToRGB(image.pixelColor(0, 0));
}

std::string TQtRobot::ShownText(TEdit& field) {
  // Read from the Qt widget, not from the TEdit, so a test sees what the user would.
  return ToUtf8(PeerOf<TQtLineEdit>(field).text());
}

int TQtRobot::ShownPosition(TScrollBar& bar) {
  return PeerOf<TQtScrollBar>(bar).value();
}

}  // namespace qt

// The form must be shown already and must outlive the robot, which keeps references to it and its
// window. Throws when the window does not become active.
std::unique_ptr<Robot> CreateRobot(TForm& form) {
  return std::make_unique<qt::TQtRobot>(form);
}
