/*
 * Converts strings between UTF-8 and QString, and positions between characters and UTF-16 units by
 * walking the text from its start.
 */
#include "toolkit/qt/QtText.h"

#include <QByteArray>

namespace qt {

QString ToQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

int ToUnits(const QString& text, int chars) {
  qsizetype units = 0;
  for (int c = 0; c < chars && units < text.size(); ++c) {
    // A surrogate without its partner counts as one character.
    const bool pair = text[units].isHighSurrogate() && units + 1 < text.size() &&
                      text[units + 1].isLowSurrogate();
    units += pair ? 2 : 1;
  }
  return static_cast<int>(units);
}

int ToChars(const QString& text, int units) {
  int chars = 0;
  // A position inside a surrogate pair counts the whole pair: with "a" before one pair, units 2
  // gives 2.
  for (qsizetype i = 0; i < units && i < text.size(); ++chars) {
    const bool pair =
        text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    i += pair ? 2 : 1;
  }
  return chars;
}

}  // namespace qt
