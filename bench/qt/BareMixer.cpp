/*
 * Lays out and wires a plain Qt window in which three bars and three fields edit the parts of one
 * colour. A change enters through a bar's valueChanged or a field's textEdited, is stored in that
 * row's Value, and ends in ShowColour, which reads all three values. A field edit normally goes
 * through the bar, whose own handler then rewrites the field and shows the colour. No loop arises,
 * because setText does not emit textEdited and setValue does not signal an unchanged value.
 */
#include "BareMixer.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace bare {
namespace {

constexpr int kDesignTextHeight = 12;

// The program's layout rule: every edge scaled by the measured height of
// "0" over the design height, fields as high as their font needs.
class TLayout {
 public:
  explicit TLayout(const QFont& font) : measured_(QFontMetrics(font).height()) {}
  int Edge(int value) const {
    // Adding half the divisor rounds to the nearest pixel. With a measured height of 15, Edge(35)
    // is (525 + 6) / 12 = 44.
    return (value * measured_ + kDesignTextHeight / 2) / kDesignTextHeight;
  }
  QRect Rect(int left, int top, int width, int height) const {
    // Both edges are scaled and the width is their difference, so rectangles that share a design
    // edge share a pixel edge. QRect counts its bottom right corner as inside, hence the -1. At a
    // height of 15, left 35 and width 200 give edges 44 and 294, a width of 250.
    return QRect(QPoint(Edge(left), Edge(top)), QPoint(Edge(left + width), Edge(top + height)))
        .adjusted(0, 0, -1, -1);
  }
  QRect Field(int left, int top, int width, int height) const {
    QRect rect = Rect(left, top, width, height);
    // Only the text part of the height grows with the font; the rest keeps its design size. At a
    // measured height of 15, a field 20 high becomes 20 - 12 + 15 = 23, not 25.
    rect.setHeight(height - kDesignTextHeight + measured_);
    return rect;
  }

 private:
  int measured_;
};

void SetTextIfChanged(QLineEdit& field, const QString& text) {
  // Even with equal text, setText would send the caret to the end and drop the selection, so a
  // user typing in the middle of a number would lose their place.
  if (field.text() != text) field.setText(text);
}

}  // namespace

TBar::TBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void TBar::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
    // An ignored key event goes on to the parent widget, so Alt and Meta combinations stay
    // available to the window. Ctrl and Shift are not filtered out.
    event->ignore();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
      triggerAction(SliderSingleStepSub);
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      triggerAction(SliderSingleStepAdd);
      break;
    case Qt::Key_PageUp:
      triggerAction(SliderPageStepSub);
      break;
    case Qt::Key_PageDown:
      triggerAction(SliderPageStepAdd);
      break;
    case Qt::Key_Home:
      triggerAction(SliderToMinimum);
      break;
    case Qt::Key_End:
      triggerAction(SliderToMaximum);
      break;
    default:
      event->ignore();
      return;
  }
  event->accept();
}

TSwatch::TSwatch(QColor colour, QWidget* parent) : QWidget(parent), colour_(colour) {
  // Qt no longer erases the background before painting, so paintEvent has to cover the whole
  // rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TSwatch::SetColour(QColor colour) {
  if (colour == colour_) return;
  colour_ = colour;
  update();
}

void TSwatch::paintEvent(QPaintEvent* /*event*/) {
  QPainter(this).fillRect(rect(), colour_);
}

TMixer::TMixer(const QFont& font)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  const TLayout layout(font);
  setWindowTitle("Bare");
  setFont(font);
  setFixedSize(layout.Edge(292), layout.Edge(108));
  move(233, 118);
  const char* names[] = {"Red", "Green", "Blue"};
  const QColor markers[] = {Qt::red, QColor(0, 128, 0), Qt::blue};
  QWidget* previous = nullptr;
  for (std::size_t r = 0; r < Rows.size(); ++r) {
    TRow& row = Rows[r];
    const int top = 10 + static_cast<int>(r) * 23;
    row.Bar = new TBar(this);
    row.Bar->setGeometry(layout.Rect(35, top, 200, 15));
    row.Bar->setRange(0, 255);
    row.Bar->setPageStep(16);
    row.Bar->setAccessibleName(names[r]);
    row.Marker = new TSwatch(markers[r], this);
    row.Marker->setGeometry(layout.Rect(5, top, 20, 15));
    row.Field = new QLineEdit("0", this);
    row.Field->setGeometry(layout.Field(245, top - 3, 36, 20));
    row.Field->setMaxLength(3);
    row.Field->setTextMargins(0, 0, 0, 0);
    row.Field->setAccessibleName(names[r]);
    // Tab goes from a row's bar to its field, then to the next row's bar.
    if (previous != nullptr) setTabOrder(previous, row.Bar);
    setTabOrder(row.Bar, row.Field);
    previous = row.Field;
    // The lambdas keep a reference to the row, which holds because Rows is a fixed array inside
    // this window, and the window is also the connection's context object.
    connect(row.Bar, &QScrollBar::valueChanged, this, [this, &row](int v) { BarMoved(row, v); });
    connect(row.Field, &QLineEdit::textEdited, this,
            [this, &row](const QString& text) { FieldEdited(row, text); });
  }
  Swatch = new TSwatch(Qt::black, this);
  Swatch->setGeometry(layout.Rect(5, 80, 100, 20));
  Swatch->setAccessibleName("Colour");
  Hex = new QLineEdit("000000", this);
  Hex->setGeometry(layout.Field(115, 80, 55, 20));
  Hex->setReadOnly(true);
  // The read-only fields can be clicked to select and copy their text, but Tab passes them by.
  Hex->setFocusPolicy(Qt::ClickFocus);
  Hex->setAccessibleName("Hex code");
  Decimal = new QLineEdit("0", this);
  Decimal->setGeometry(layout.Field(180, 80, 55, 20));
  Decimal->setReadOnly(true);
  Decimal->setFocusPolicy(Qt::ClickFocus);
  Decimal->setAccessibleName("Colour value");
}

void TMixer::BarMoved(TRow& row, int value) {
  row.Value = value;
  SetTextIfChanged(*row.Field, QString::number(value));
  ShowColour();
}

// Typing "x" over a selected "12" leaves no digits: the field is emptied, the value is 0, the bar
// drops from 12 to 0, and BarMoved writes "0" into the field. An empty field counts as 0 but stays
// empty if the bar is already there.
void TMixer::FieldEdited(TRow& row, const QString& text) {
  // Digits only, at most 255; the caret steps back over a refused character.
  QString digits;
  for (QChar c : text) {
    if (c >= u'0' && c <= u'9') digits += c;
  }
  int caret = row.Field->cursorPosition();
  if (digits.size() < text.size()) --caret;
  bool ok = false;
  int value = digits.isEmpty() ? 0 : digits.toInt(&ok);
  // The field holds three characters at most, so "999" is the largest number that can arrive here,
  // and it becomes "255".
  if (!digits.isEmpty() && (!ok || value > 255)) {
    digits = QStringLiteral("255");
    value = 255;
  }
  const bool cleaned = digits != text;
  if (cleaned) row.Field->setText(digits);
  row.Value = value;
  // An equal value would emit no signal, so the colour is shown directly in that case. Either way
  // it is refreshed once per edit.
  if (row.Bar->value() != value) {
    row.Bar->setValue(value);  // BarMoved shows the colour
  } else {
    ShowColour();
  }
  // This comes last because setText, here or in BarMoved, moves the caret to the end. The clamp is
  // needed because BarMoved may have changed the text's length.
  if (cleaned) {
    row.Field->setCursorPosition(std::clamp(caret, 0, static_cast<int>(row.Field->text().size())));
  }
}

void TMixer::ShowColour() {
  const int red = Rows[0].Value;
  const int green = Rows[1].Value;
  const int blue = Rows[2].Value;
  Swatch->SetColour(QColor(red, green, blue));
  SetTextIfChanged(*Hex, QString::asprintf("%02X%02X%02X", red, green, blue));
  // Red is the lowest byte here, the reverse of the hex text: red 255, green 128, blue 0 shows
  // "FF8000" but 128 * 256 + 255 = 33023.
  SetTextIfChanged(*Decimal, QString::number(blue << 16 | green << 8 | red));
}

}  // namespace bare
