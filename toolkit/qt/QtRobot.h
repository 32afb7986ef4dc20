#pragma once

#include <QPoint>
#include <QPointer>
#include <QTimer>

#include "toolkit/Robot.h"

class QWidget;
class QWindow;

namespace qt {

class TQtLineEdit;
class TQtScrollBar;

// The user of the Qt backend: real key and mouse events through Qt's
// window-system input path (QTest on the form's window), so they reach the
// widgets as a person's would.
class TQtRobot : public Robot {
 public:
  // Waits until the form's window is shown and active.
  explicit TQtRobot(TForm& form);

  void Type(std::string_view text) override;
  using Robot::Press;
  void Press(const TKeyChord& chord) override;
  void Click(TEdit& field, int position) override;
  void Select(TEdit& field, int start, int length) override;
  void Click(TScrollBar& bar, TScrollPart part) override;
  void PressThumb(TScrollBar& bar) override;
  void MoveThumb(int position) override;
  void ReleaseThumb() override;
  void CloseWindow() override;
  void SetClipboardText(std::string_view text) override;
  std::string ClipboardText() override;
  std::vector<TReport> TakeReports() override;
  TWinControl* Focused() override;
  std::uint32_t ShownColor(TControl& control) override;
  std::string ShownText(TEdit& field) override;
  int ShownPosition(TScrollBar& bar) override;

 private:
  QWindow& Window() const;
  QPoint InWindow(const QWidget& widget, QPoint point) const;
  // A point of `field` where a click puts the caret before `position`.
  QPoint CaretPoint(TQtLineEdit& field, int position) const;

  TForm& form_;
  QWidget& window_;
  QPointer<TQtScrollBar> dragged_;
  int clickOffset_ = 0;  // from the thumb's leading edge to the pointer
  QPoint pointer_;
  // Answers the error boxes while they are up; they run a loop of their own.
  QTimer answerer_;
  std::vector<TReport> reports_;
};

}  // namespace qt
