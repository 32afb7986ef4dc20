// A bare Qt 6 window with the mixer's twelve widgets, wired by plain slots,
// as a yardstick for the program's start-up and memory. The Qt session is
// the program's own, so the style, the font substitutes and the window icon
// are the same on both sides; only the toolkit, the window description and
// the mixing logic are missing.
#include <QApplication>

#include "BareMixer.h"
#include "toolkit/Font.h"
#include "toolkit/qt/QtFont.h"
#include "toolkit/qt/QtSession.h"

int main() {
  qt::TQtSession session;
  // The font the window description names.
  TFont font;
  font.Name = "ＭＳ Ｐゴシック";
  font.Charset = TFontCharset::ShiftJis;
  font.Height = -12;
  bare::TMixer window(qt::ToQFont(font));
  window.show();
  return QApplication::exec();
}
