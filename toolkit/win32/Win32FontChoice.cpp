#include "toolkit/win32/Win32FontChoice.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "toolkit/Exceptions.h"
#include "toolkit/win32/WideText.h"

namespace win32 {
namespace {

HFONT Create(const TFont& font, const std::wstring& face, BYTE charset) {
  const auto has = [&](TFontStyle style) {
    return (font.Style & static_cast<TFontStyles>(style)) != 0 ? TRUE : FALSE;
  };
  return CreateFontW(
      font.Height, 0, 0, 0, has(TFontStyle::Bold) ? FW_BOLD : FW_NORMAL,
      static_cast<DWORD>(has(TFontStyle::Italic)), static_cast<DWORD>(has(TFontStyle::Underline)),
      static_cast<DWORD>(has(TFontStyle::StrikeOut)), charset, OUT_DEFAULT_PRECIS,
      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

bool SameFace(const std::wstring& a, const std::wstring& b) {
  return CompareStringW(LOCALE_INVARIANT, NORM_IGNORECASE, a.c_str(), static_cast<int>(a.size()),
                        b.c_str(), static_cast<int>(b.size())) == CSTR_EQUAL;
}

// Faces that show a form's texts in the proportions it was laid out with,
// tried when the system lacks the face asked for and GDI's substitute does
// not keep them: Debian's Japanese gothic (fonts-ipafont-gothic), whose
// digits are as narrow as the Windows gothics', then the face that Wine
// always brings and every Windows has. Asked by name alone, so that no
// character set overrules the face.
constexpr std::array<const wchar_t*, 2> kStandIns = {L"IPAGothic", L"Tahoma"};

// The family names (ids 1 and 16) of the font selected into `dc`, from
// its TrueType name table, as UTF-16 strings (platforms 0 and 3 store them
// big-endian). Nothing for a font without one, such as a bitmap font.
std::vector<std::wstring> FamilyNames(HDC dc) {
  constexpr DWORD kNameTable = 0x656D616E;  // "name", as GetFontData takes it
  const DWORD size = GetFontData(dc, kNameTable, 0, nullptr, 0);
  if (size == GDI_ERROR || size < 6) return {};
  std::vector<unsigned char> table(size);
  if (GetFontData(dc, kNameTable, 0, table.data(), size) != size) return {};
  auto word = [&](std::size_t at) -> unsigned {
    return at + 1 < table.size() ? (unsigned{table[at]} << 8) | table[at + 1] : 0u;
  };
  const unsigned count = word(2);
  const unsigned strings = word(4);
  std::vector<std::wstring> names;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t record = 6 + std::size_t{i} * 12;
    const unsigned platform = word(record);
    const unsigned id = word(record + 6);
    const unsigned length = word(record + 8);
    const std::size_t start = std::size_t{strings} + word(record + 10);
    if ((platform != 0 && platform != 3) || (id != 1 && id != 16)) continue;
    if (start + length > table.size()) continue;
    std::wstring name;
    for (std::size_t at = start; at + 1 < start + length; at += 2)
      name += static_cast<wchar_t>(word(at));
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

bool IsNamed(const TFaceMeasure& face, const std::wstring& name) {
  if (SameFace(face.Face, name)) return true;
  return std::any_of(face.Names.begin(), face.Names.end(),
                     [&](const std::wstring& own) { return SameFace(own, name); });
}

TFaceMeasure MeasureFace(HFONT font) {
  TFaceMeasure measure;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, face);
  measure.Face = face;
  measure.Names = FamilyNames(screen);
  SIZE zero{};
  GetTextExtentPoint32W(screen, L"0", 1, &zero);
  measure.CellHeight = zero.cy;
  for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
    SIZE size{};
    GetTextExtentPoint32W(screen, &digit, 1, &size);
    measure.WidestDigit = std::max(measure.WidestDigit, static_cast<int>(size.cx));
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  measure.Symbol = metrics.tmCharSet == SYMBOL_CHARSET;
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return measure;
}

bool KeepsDesignProportions(const TFaceMeasure& face, int askedHeight) {
  const int asked = std::abs(askedHeight);
  return !face.Symbol && face.CellHeight > 0 && face.WidestDigit * 2 <= face.CellHeight &&
         face.CellHeight * 2 <= asked * 3;
}

HFONT CreateNativeFont(const TFont& font) {
  const std::wstring asked = Widen(font.Name);
  HFONT given = Create(font, asked, static_cast<BYTE>(font.Charset));
  if (given == nullptr) throw Exception("The font \"" + font.Name + "\" could not be made");
  const TFaceMeasure measure = MeasureFace(given);
  if (IsNamed(measure, asked) || KeepsDesignProportions(measure, font.Height)) return given;
  for (const wchar_t* standIn : kStandIns) {
    HFONT candidate = Create(font, standIn, DEFAULT_CHARSET);
    if (candidate == nullptr) continue;
    const TFaceMeasure tried = MeasureFace(candidate);
    if (IsNamed(tried, standIn) && KeepsDesignProportions(tried, font.Height)) {
      DeleteObject(given);
      return candidate;
    }
    DeleteObject(candidate);
  }
  return given;
}

}  // namespace win32
