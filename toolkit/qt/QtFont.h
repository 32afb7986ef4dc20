#pragma once

#include <QColor>
#include <QFont>
#include <cstdint>

#include "toolkit/Font.h"

// The toolkit's fonts and colours as Qt's.
namespace qt {

// Pins substitutes for the Japanese Windows fonts that forms name, so that a
// system without them shows the same font everywhere instead of whatever
// fontconfig picks by locale, with digits as narrow as the named font's. A
// system that has the font keeps it.
void PinFontSubstitutes();

QFont ToQFont(const TFont& font);
// A colour in the toolkit's layout, red in the low byte.
QColor ToQColor(std::uint32_t rgb);
std::uint32_t ToRGB(const QColor& colour);

}  // namespace qt
