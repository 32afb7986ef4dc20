#pragma once

#include <cstdint>
#include <string>

#include "toolkit/Color.h"

// Character sets a font can be asked for, by the platform's numbering.
enum class TFontCharset : std::uint8_t {
  Ansi = 0,
  Default = 1,
  Symbol = 2,
  ShiftJis = 128,
  Hangeul = 129,
  GB2312 = 134,
  ChineseBig5 = 136,
  Greek = 161,
  Turkish = 162,
  Hebrew = 177,
  Arabic = 178,
  Baltic = 186,
  Russian = 204,
  Thai = 222,
  EastEurope = 238,
  Oem = 255,
};

enum class TFontStyle : std::uint8_t { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
using TFontStyles = std::uint8_t;  // bits of TFontStyle

// A font as a form describes it. A negative Height is the character height in
// pixels (without internal leading); a positive one the cell height.
struct TFont {
  std::string Name = "Tahoma";
  TFontCharset Charset = TFontCharset::Default;
  int Height = -11;
  TFontStyles Style = 0;
  TColor Color = clWindowText;
  bool operator==(const TFont&) const = default;
};
