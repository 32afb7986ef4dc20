#include "toolkit/win32/Win32FontChoice.h"

#include <algorithm>
#include <array>
#include <cstdlib>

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

}  // namespace

TFaceMeasure MeasureFace(HFONT font) {
  TFaceMeasure measure;
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, face);
  measure.Face = face;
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
  if (SameFace(measure.Face, asked) || KeepsDesignProportions(measure, font.Height)) return given;
  for (const wchar_t* standIn : kStandIns) {
    HFONT candidate = Create(font, standIn, DEFAULT_CHARSET);
    if (candidate == nullptr) continue;
    const TFaceMeasure tried = MeasureFace(candidate);
    if (SameFace(tried.Face, standIn) && KeepsDesignProportions(tried, font.Height)) {
      DeleteObject(given);
      return candidate;
    }
    DeleteObject(candidate);
  }
  return given;
}

}  // namespace win32
