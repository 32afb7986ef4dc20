#include "toolkit/qt/QtFont.h"

#include <QFontMetrics>
#include <QStringList>

#include "toolkit/qt/QtText.h"

namespace qt {

void PinFontSubstitutes() {
  const QStringList proportional = {"IPAPGothic", "IPAexGothic", "VL PGothic", "Noto Sans CJK JP"};
  const QStringList fixed = {"IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP"};
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ Ｐゴシック"), proportional);
  QFont::insertSubstitutions("MS PGothic", proportional);
  QFont::insertSubstitutions(QString::fromUtf8("ＭＳ ゴシック"), fixed);
  QFont::insertSubstitutions("MS Gothic", fixed);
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
