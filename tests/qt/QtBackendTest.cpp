// What only the Qt backend has to get right, beyond the portable rules: the
// exception report's box, the fields' refusal of input-method composition,
// the window's frame, the font.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <optional>

#include "qt/QtMixerWindow.h"
#include "toolkit/Application.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Robot.h"
#include "toolkit/qt/QtText.h"
#include "toolkit/qt/QtWidgetPeer.h"
#include "ui/Unit1.h"

namespace {

// The values are copied while the box is up, so the checks made after the report has returned need
// no live box.
struct TSeenBox {
  std::string Title;
  std::string Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons Buttons;
  Qt::TextFormat Format = Qt::AutoText;
  Qt::WindowModality Modality = Qt::NonModal;
};

// Answers the next message boxes with OK, as a person would, keeping what
// they showed.
class TBoxAnswerer {
 public:
  // A modal box holds up its caller in an event loop of its own, and the timer still fires in that
  // loop. The answerer must therefore exist before the report starts, or nothing would press OK
  // and the test would hang.
  TBoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // A tick with no visible message box does nothing; the next one, 5 ms later, looks again.
      if (box == nullptr || !box->isVisible()) return;
      // Recorded before the click, which closes the box.
      Seen.push_back({qt::ToUtf8(box->windowTitle()), qt::ToUtf8(box->text()), box->icon(),
                      box->standardButtons(), box->textFormat(), box->windowModality()});
      box->button(QMessageBox::Ok)->click();
    });
    timer_.start(5);
  }
  std::vector<TSeenBox> Seen;

 private:
  // Declared after Seen and so destroyed before it: no tick can reach a list that is gone.
  QTimer timer_;
};

// For controls that already have their Qt peer.
QWidget& WidgetOf(const TControl& control) {
  return qt::QtPeerOf(control)->Widget();
}

TEST(QtReportTest, TheReportIsAModalErrorBoxWithOneOkShowingPlainText) {
  TApplication application;
  TBoxAnswerer answerer;

  ReportException("<b>Bad</b> value");

  // Stops the test here unless exactly one box came up, as the next line takes the first entry.
  ASSERT_EQ(answerer.Seen.size(), 1u);
  const TSeenBox& box = answerer.Seen[0];
  EXPECT_EQ(box.Title, application.Title());
  // The report adds the closing full stop, and the tags stay in the text as typed.
  EXPECT_EQ(box.Text, "<b>Bad</b> value.");
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  EXPECT_EQ(box.Format, Qt::PlainText);  // a message is never read as markup
  EXPECT_EQ(box.Modality, Qt::ApplicationModal);
}

// Both halves of input-method entry are sent straight to the field, the text being composed and
// the text committed. Neither may change the "0" it shows or run an event.
TEST_F(QtMixerWindowTest, ChannelFieldsRefuseComposition) {
  for (TEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3}) {
    SCOPED_TRACE(field->Name());
    auto& edit = dynamic_cast<QLineEdit&>(WidgetOf(*field));
    field->SetFocus();
    EXPECT_FALSE(edit.inputMethodQuery(Qt::ImEnabled).toBool());
    // Made after SetFocus, so that nothing the focus change sets off is in the count.
    TEventTrace trace;

    QInputMethodEvent composing("7", {});
    QApplication::sendEvent(&edit, &composing);
    QInputMethodEvent committing;
    committing.setCommitString("7");
    QApplication::sendEvent(&edit, &committing);

    EXPECT_EQ(trace.Runs(), 0);
    EXPECT_EQ(qt::ToUtf8(edit.text()), "0");
  }
}

TEST_F(QtMixerWindowTest, WindowHasAFixedFrameWithMinimiseAndCloseOnly) {
  QWidget& window = WidgetOf(*Form1);
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Equal minimum and maximum sizes are what keep the user from resizing the window.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.size(), QSize(Form1->ClientWidth(), Form1->ClientHeight()));
}

TEST_F(QtMixerWindowTest, AMissingJapaneseFontIsReplacedByThePinnedOne) {
  // QFontInfo tells the font really in use, where QFont would just repeat the one asked for. Which
  // branch below applies depends on the fonts of the machine.
  const QFontInfo shown(WidgetOf(*Form1).font());
  if (QFontDatabase::families().contains(QString::fromUtf8("ＭＳ Ｐゴシック"))) {
    EXPECT_EQ(qt::ToUtf8(shown.family()), "ＭＳ Ｐゴシック");
  } else {
    ASSERT_TRUE(QFontDatabase::families().contains("IPAGothic"))
        << "fonts-ipafont-gothic is not installed";
    EXPECT_EQ(qt::ToUtf8(shown.family()), "IPAGothic");
  }
  // The size must hold for either font, since the layout is in pixels.
  EXPECT_EQ(shown.pixelSize(), 12);
}

// A desktop switching from light to dark while the window is open: the
// window, the fields and the text take the new palette at once; the swatch
// and the markers keep their colours.
TEST_F(QtMixerWindowTest, TheWindowFollowsTheDesktopsPaletteWhenItChanges) {
  // Gives the swatch a colour of its own, the (10, 0, 0) looked for below.
  Form1->Edit1->SetText("10");
  const QPalette light = QApplication::palette();
  // A copy, so roles not set here stay as they were.
  QPalette dark = light;
  dark.setColor(QPalette::Window, QColor(50, 50, 50));
  dark.setColor(QPalette::Button, QColor(50, 50, 50));
  dark.setColor(QPalette::Base, QColor(36, 36, 36));
  dark.setColor(QPalette::Text, QColor(240, 240, 240));
  dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
  QApplication::setPalette(dark);
  QApplication::processEvents();  // Qt tells the widgets in posted events

  QWidget& window = WidgetOf(*Form1);
  QWidget& field = WidgetOf(*Form1->Edit4);
  EXPECT_EQ(window.palette().color(QPalette::Window), QColor(50, 50, 50));
  EXPECT_EQ(field.palette().color(QPalette::Base), QColor(36, 36, 36));
  EXPECT_EQ(field.palette().color(QPalette::Text), QColor(240, 240, 240));
  // Draws the widget and reads its middle pixel, which shows what is painted and not just what the
  // palette says.
  const auto centre = [](QWidget& widget) {
    return widget.grab().toImage().pixelColor(widget.width() / 2, widget.height() / 2);
  };
  EXPECT_EQ(centre(WidgetOf(*Form1->Label2)), QColor(0, 128, 0));
  EXPECT_EQ(centre(WidgetOf(*Form1->Label4)), QColor(10, 0, 0));

  // The palette belongs to the whole application, so it is put back for the tests that follow, and
  // the way back to light is checked as well.
  QApplication::setPalette(light);
  QApplication::processEvents();
  // The window's background comes from the Button role. The dark palette gave Button and Window
  // the same colour, so it could not tell them apart.
  EXPECT_EQ(window.palette().color(QPalette::Window), light.color(QPalette::Button));
  EXPECT_EQ(field.palette().color(QPalette::Text), light.color(QPalette::Text));
}

// The wheel is turned down one notch, -120, because the bar stands at 0: turning it up could not
// move the bar, and the test would pass even if the wheel worked.
TEST_F(QtMixerWindowTest, TheWheelLeavesAScrollBarAlone) {
  auto& bar = dynamic_cast<QScrollBar&>(WidgetOf(*Form1->ScrollBar1));
  const QPointF at(bar.width() / 2.0, bar.height() / 2.0);
  QWheelEvent wheel(at, bar.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&bar, &wheel);
  EXPECT_EQ(Form1->ScrollBar1->Position(), 0);
  EXPECT_EQ(bar.value(), 0);
}

}  // namespace
