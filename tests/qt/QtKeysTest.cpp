// Keys as Qt reports them from a real keyboard, beyond what the portable
// Robot presses: the keypad under X's Shift and NumLock rules, Super and
// AltGr on a focused scroll bar; and the keyboard's context-menu keys on a
// field.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "qt/QtMixerWindow.h"
#include "toolkit/Application.h"
#include "toolkit/Robot.h"
#include "toolkit/qt/QtText.h"
#include "toolkit/qt/QtWidgetPeer.h"
#include "ui/Unit1.h"

namespace {

QWidget& WidgetOf(const TControl& control) {
  return qt::QtPeerOf(control)->Widget();
}

// The mixer window, shown, for its keys.
class QtKeysTest : public QtMixerWindowTest {};

// Each case is one key event as the xcb platform makes it from the X
// keyboard: X gives a keypad key its digit when exactly one of NumLock and
// Shift is on.
TEST_F(QtKeysTest, AFocusedBarStepsOnTheKeysAsTheWindowSystemReportsThem) {
  struct TCase {
    const char* Name;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Text;
    int After;
  };
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  const TCase cases[] = {
      {"keypad Left, NumLock off", Qt::Key_Left, keypad, "", 99},
      {"keypad 4, NumLock on", Qt::Key_4, keypad, "4", 100},
      {"Shift+keypad Home, NumLock off: X gives its 7", Qt::Key_7, keypad | Qt::ShiftModifier, "7",
       0},
      {"Shift+keypad 7, NumLock on: X gives its Home", Qt::Key_Home, keypad | Qt::ShiftModifier, "",
       0},
      {"Shift+keypad End, NumLock off", Qt::Key_1, keypad | Qt::ShiftModifier, "1", 255},
      {"keypad 3, NumLock on", Qt::Key_3, keypad, "3", 100},
      {"a digit of the main block", Qt::Key_6, Qt::NoModifier, "6", 100},
      {"Shift and a digit of the main block", Qt::Key_6, Qt::ShiftModifier, "^", 100},
      {"Super+Right, the desktop's", Qt::Key_Right, Qt::MetaModifier, "", 100},
      {"Super+End", Qt::Key_End, Qt::MetaModifier, "", 100},
      {"Alt+keypad Right", Qt::Key_Right, keypad | Qt::AltModifier, "", 100},
      {"AltGr+Right", Qt::Key_Right, Qt::GroupSwitchModifier, "", 101},
      {"Ctrl+Alt+Page Down", Qt::Key_PageDown, Qt::ControlModifier | Qt::AltModifier, "", 116},
  };
  auto& bar = dynamic_cast<QScrollBar&>(WidgetOf(*Form1->ScrollBar2));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Form1->ScrollBar2->SetPosition(100);
    Form1->ScrollBar2->SetFocus();
    ASSERT_TRUE(bar.hasFocus());

    QTest::sendKeyEvent(QTest::Press, &bar, static_cast<Qt::Key>(c.Key), QString(c.Text),
                        c.Modifiers);
    QTest::sendKeyEvent(QTest::Release, &bar, static_cast<Qt::Key>(c.Key), QString(c.Text),
                        c.Modifiers);

    EXPECT_EQ(Form1->ScrollBar2->Position(), c.After);
    EXPECT_EQ(bar.value(), c.After);
    EXPECT_EQ(Form1->Edit2->Text(), std::to_string(c.After));
  }
}

// The context menu that a key opens on the focused field: which menu was
// up, once it was up, before Escape closed it.
struct TSeenMenu {
  bool Shown = false;
  bool HadCopy = false;
  bool HadScrollHere = false;
};

// One case of the tables below: a key pressed on the focused control, and
// whether it opens that control's own menu.
struct TMenuKey {
  const char* Name;
  Qt::Key Key;
  Qt::KeyboardModifiers Modifiers;
  bool Opens;
};

// `opens` says whether a menu is to come: one that is waits for it as long
// as a loaded machine may need; one that is not gets a moment to show up.
TSeenMenu PressAndCloseTheMenu(const std::function<void()>& press, bool opens) {
  TSeenMenu seen;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible()) return;
    // Not before the menu has become the active window: an activation that
    // arrives after the menu has closed (on a loaded machine) would leave
    // the form inactive, with its focus nowhere.
    if (QGuiApplication::focusWindow() != menu->windowHandle()) return;
    closer.stop();
    seen.Shown = true;
    for (const QAction* action : menu->actions()) {
      if (action->text().contains("Copy")) seen.HadCopy = true;
      if (action->text().contains("Scroll here")) seen.HadScrollHere = true;
    }
    QTest::keyClick(menu, Qt::Key_Escape);
  });
  QWidget* focused = QApplication::focusWidget();
  closer.start(5);
  press();
  if (opens) {
    // Seen, closed, and the focus back where it was; what was seen is
    // checked by the caller.
    static_cast<void>(QTest::qWaitFor(
        [&] {
          return seen.Shown && QApplication::activePopupWidget() == nullptr && focused != nullptr &&
                 focused->hasFocus();
        },
        20000));
  } else {
    QTest::qWait(50);
  }
  return seen;
}

// The Menu key opens the menu through the X platform itself (at the
// pointer), which the offscreen platform leaves out; the end-to-end tests
// press it on X.
TEST_F(QtKeysTest, ShiftF10OpensTheFieldsContextMenuAndEscapeClosesIt) {
  const TMenuKey cases[] = {
      {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true},
      {"F10 alone", Qt::Key_F10, Qt::NoModifier, false},
      {"Ctrl+F10", Qt::Key_F10, Qt::ControlModifier, false},
  };
  struct TField {
    const char* Name;
    TEdit* Edit;
    const char* Text;
  };
  const TField fields[] = {{"Edit1", Form1->Edit1, "17"}, {"Edit4", Form1->Edit4, "110000"}};
  robot_->Press(TKey::Tab);
  robot_->Type("17");
  for (const TField& f : fields) {
    auto& edit = dynamic_cast<QLineEdit&>(WidgetOf(*f.Edit));
    for (const TMenuKey& c : cases) {
      SCOPED_TRACE(std::string(f.Name) + ", " + c.Name);
      f.Edit->SetFocus();
      ASSERT_TRUE(edit.hasFocus());
      QWindow* window = WidgetOf(*Form1).windowHandle();

      const TSeenMenu seen =
          PressAndCloseTheMenu([&] { QTest::keyClick(window, c.Key, c.Modifiers); }, c.Opens);

      EXPECT_EQ(seen.Shown, c.Opens);
      EXPECT_EQ(seen.HadCopy, c.Opens) << "the field's own editing menu";
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "closed again";
      EXPECT_TRUE(edit.hasFocus());
      EXPECT_EQ(f.Edit->Text(), f.Text);
      EXPECT_EQ(qt::ToUtf8(edit.text()), f.Text);
    }
  }
}

// A laptop without a Menu key opens a focused bar's menu with Shift+F10.
TEST_F(QtKeysTest, ShiftF10OpensTheFocusedBarsContextMenuAndEscapeClosesIt) {
  const TMenuKey cases[] = {
      {"Shift+F10", Qt::Key_F10, Qt::ShiftModifier, true},
      {"F10 alone", Qt::Key_F10, Qt::NoModifier, false},
      {"Ctrl+Shift+F10", Qt::Key_F10, Qt::ControlModifier | Qt::ShiftModifier, false},
  };
  Form1->ScrollBar2->SetPosition(40);
  auto& bar = dynamic_cast<QScrollBar&>(WidgetOf(*Form1->ScrollBar2));
  QWidget& form = WidgetOf(*Form1);
  QWindow* window = form.windowHandle();
  for (const TMenuKey& c : cases) {
    SCOPED_TRACE(c.Name);
    // The bar's menu runs a loop of its own; the window may get the
    // activation back from it only later, as it does from a desktop.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    Form1->ScrollBar2->SetFocus();
    ASSERT_TRUE(bar.hasFocus());

    const TSeenMenu seen =
        PressAndCloseTheMenu([&] { QTest::keyClick(window, c.Key, c.Modifiers); }, c.Opens);

    EXPECT_EQ(seen.Shown, c.Opens);
    EXPECT_EQ(seen.HadScrollHere, c.Opens) << "the bar's own menu";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "closed again";
    EXPECT_EQ(form.focusWidget(), &bar) << "the focus stays on the bar";
    EXPECT_EQ(Form1->ScrollBar2->Position(), 40);
    EXPECT_EQ(bar.value(), 40);
  }
}

}  // namespace
