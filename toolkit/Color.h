#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A colour as the toolkit stores it: red in bits 0-7, green in 8-15, blue in
// 16-23. With the top byte set to kSystemColorFlag the low byte instead names
// a colour of the system's scheme (button face, window text, ...), which the
// backend resolves to the screen's actual colour.
enum TColor : std::uint32_t {
  clBlack = 0x000000,
  clMaroon = 0x000080,
  clGreen = 0x008000,
  clOlive = 0x008080,
  clNavy = 0x800000,
  clPurple = 0x800080,
  clTeal = 0x808000,
  clGray = 0x808080,
  clSilver = 0xC0C0C0,
  clRed = 0x0000FF,
  clLime = 0x00FF00,
  clYellow = 0x00FFFF,
  clBlue = 0xFF0000,
  clFuchsia = 0xFF00FF,
  clAqua = 0xFFFF00,
  clWhite = 0xFFFFFF,
  // System colours; the low byte is the index of the system scheme.
  clWindow = 0xFF000005,
  clWindowText = 0xFF000008,
  clBtnFace = 0xFF00000F,
  clBtnText = 0xFF000012,
};

inline constexpr std::uint32_t kSystemColorFlag = 0xFF000000;

// The system colours a backend must resolve, by scheme index.
enum class TSystemColor : std::uint8_t {
  Window = 5,
  WindowText = 8,
  BtnFace = 15,
  BtnText = 18,
};

constexpr bool IsSystemColor(TColor color) {
  return (color & kSystemColorFlag) == kSystemColorFlag;
}

constexpr TColor RGBColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return static_cast<TColor>(red | green << 8 | blue << 16);
}

// The colour on screen, in the layout above with the top byte zero: system
// colours through the backend, plain colours unchanged.
std::uint32_t ColorToRGB(TColor color);

// Colour by name ("clRed", "clBtnFace", ...); nothing for an unknown name.
std::optional<TColor> IdentToColor(std::string_view name);
// Whether `value` is a colour the toolkit can show: a plain colour or a known
// system colour.
bool IsValidColor(std::uint32_t value);
// Raises EInvalidValue for a colour that IsValidColor rejects.
void CheckColor(std::uint32_t value);
