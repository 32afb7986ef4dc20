// A bare Qt 6 window with the mixer's twelve widgets, wired by plain slots,
// as a yardstick for the program's start-up and memory: the program's look
// (style and font substitutes, from the one place the program takes them),
// its font and its icon, and nothing of the toolkit, the window description
// or the mixing logic. The icon is the plain Qt one, a single 32-pixel
// picture; the program's other sizes for the window manager (16 to 64, drawn
// for the screen's scale) are counted against the program.
#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include "BareMixer.h"
#include "resources/huebrook.xpm"
#include "toolkit/Font.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtLook.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  qt::UseProgramLook();
  QApplication::setWindowIcon(QIcon(QPixmap(huebrook)));
  // The font the window description names.
  TFont font;
  font.Name = "ＭＳ Ｐゴシック";
  font.Charset = TFontCharset::ShiftJis;
  font.Height = -12;
  bare::TMixer window(qt::ToQFont(font));
  window.show();
  return QApplication::exec();
}
