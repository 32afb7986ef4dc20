/*
 * Maps colour names to values, checks raw numbers and resolves stored colours to what the screen
 * shows. Plain colours are settled here by masking, while system colours go to the backend on each
 * ColorToRGB call, so nothing is cached that a scheme change could make stale.
 */
#include "toolkit/Color.h"

#include <array>
#include <utility>

#include <string>

#include "toolkit/Backend.h"
#include "toolkit/Exceptions.h"

namespace {

constexpr std::array<std::pair<std::string_view, TColor>, 20> kNamedColors{{
    {"clBlack", clBlack},     {"clMaroon", clMaroon},   {"clGreen", clGreen},
    {"clOlive", clOlive},     {"clNavy", clNavy},       {"clPurple", clPurple},
    {"clTeal", clTeal},       {"clGray", clGray},       {"clSilver", clSilver},
    {"clRed", clRed},         {"clLime", clLime},       {"clYellow", clYellow},
    {"clBlue", clBlue},       {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
    {"clWhite", clWhite},     {"clWindow", clWindow},   {"clWindowText", clWindowText},
    {"clBtnFace", clBtnFace}, {"clBtnText", clBtnText},
}};

bool IsKnownSystemIndex(std::uint32_t index) {
  for (auto known : {TSystemColor::Window, TSystemColor::WindowText, TSystemColor::BtnFace,
                     TSystemColor::BtnText}) {
    if (index == static_cast<std::uint32_t>(known)) return true;
  }
  return false;
}

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
  if (!IsSystemColor(color)) return color & 0xFFFFFF;
  return Backend().SystemColor(static_cast<TSystemColor>(color & 0xFF)) & 0xFFFFFF;
}

std::optional<TColor> IdentToColor(std::string_view name) {
  for (const auto& [known, color] : kNamedColors) {
    if (known == name) return color;
  }
  return std::nullopt;
}

bool IsValidColor(std::uint32_t value) {
  // All 24 low bits must equal a known index: 0xFF00000F passes as 15, but 0xFF00010F is rejected,
  // although ColorToRGB would mask both down to 15.
  if ((value & kSystemColorFlag) == kSystemColorFlag) return IsKnownSystemIndex(value & 0xFFFFFF);
  // A partly set top byte, as in 0x01000000, is neither form and is refused.
  return (value & kSystemColorFlag) == 0;
}

void CheckColor(std::uint32_t value) {
  if (!IsValidColor(value)) {
    throw EInvalidValue("colour " + std::to_string(value) +
                        " is neither a plain nor a known system colour");
  }
}
