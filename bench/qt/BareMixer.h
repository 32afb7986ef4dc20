#pragma once

#include <QColor>
#include <QScrollBar>
#include <QWidget>
#include <array>

class QLineEdit;

namespace bare {

// A widget painted as one solid fill, as the mixer's swatches are.
class TSwatch final : public QWidget {
 public:
  TSwatch(QColor colour, QWidget* parent);
  void SetColour(QColor colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
};

// A scroll bar with the platform scroll bar's keys (Qt's own differ): arrows
// one step, Page Up and Page Down a page, Home and End the ends.
class TBar final : public QScrollBar {
 public:
  explicit TBar(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The mixer's twelve widgets on a plain Qt window, wired by Qt slots that
// make the smallest set of widget updates directly, with no toolkit between:
// the yardstick for what the program costs per user action and at start-up.
// It shows what the program shows after every action, caret included.
class TMixer final : public QWidget {
 public:
  // Laid out as the program lays out its window for `font`.
  explicit TMixer(const QFont& font);

  struct TRow {
    TBar* Bar = nullptr;
    TSwatch* Marker = nullptr;
    QLineEdit* Field = nullptr;
    int Value = 0;
  };
  std::array<TRow, 3> Rows;
  TSwatch* Swatch = nullptr;
  QLineEdit* Hex = nullptr;
  QLineEdit* Decimal = nullptr;

 private:
  void BarMoved(TRow& row, int value);
  void FieldEdited(TRow& row, const QString& text);
  void ShowColour();
};

}  // namespace bare
