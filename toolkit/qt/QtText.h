#pragma once

#include <QString>
#include <string>

// Texts cross into Qt here: UTF-8 outside, UTF-16 inside Qt. Portable
// positions count characters, Qt's count UTF-16 units.
namespace qt {

QString ToQString(const std::string& utf8);
std::string ToUtf8(const QString& text);

// The UTF-16 position of character `chars` of `text`, clamped to its length.
int ToUnits(const QString& text, int chars);
// The number of characters before UTF-16 position `units`.
int ToChars(const QString& text, int units);

}  // namespace qt
