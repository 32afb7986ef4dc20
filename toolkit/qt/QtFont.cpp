#include "toolkit/qt/QtFont.h"

#include <QFontMetrics>
#include <QStringList>

#include "toolkit/qt/QtText.h"

namespace qt {

void PinFontSubstitutes() {
  // The Windows faces draw their digits and Latin letters half an em wide,
  // so a field holds its longest number whole: "16777215" is 48 pixels at
  // 12. Of the Japanese faces Debian ships, the fixed-pitch ones keep that
  // width; the proportional ones (IPAPGothic, VL PGothic) draw digits two
  // pixels wider, and "16777215" no longer fits its field.
  const QStringList halfWidthDigits = {"IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP"};
  for (const char* face : {"ＭＳ Ｐゴシック", "MS PGothic", "ＭＳ ゴシック", "MS Gothic"}) {
    QFont::insertSubstitutions(QString::fromUtf8(face), halfWidthDigits);
  }
}

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name));
  result.setBold((font.Style & static_cast<int>(TFontStyle::Bold)) != 0);
  result.setItalic((font.Style & static_cast<int>(TFontStyle::Italic)) != 0);
  result.setUnderline((font.Style & static_cast<int>(TFontStyle::Underline)) != 0);
  result.setStrikeOut((font.Style & static_cast<int>(TFontStyle::StrikeOut)) != 0);
  if (font.Height < 0) {
    result.setPixelSize(-font.Height);
    return result;
  }
  // A positive height is the whole cell: the largest size whose line fits.
  int size = font.Height;
  result.setPixelSize(size);
  while (size > 1 && QFontMetrics(result).height() > font.Height) {
    result.setPixelSize(--size);
  }
  return result;
}

QColor ToQColor(std::uint32_t rgb) {
  return QColor(static_cast<int>(rgb & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                static_cast<int>(rgb >> 16 & 0xFF));
}

std::uint32_t ToRGB(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) |
         static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

}  // namespace qt
