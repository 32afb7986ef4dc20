// Which face the Win32 backend shows for a form's font.
#include <gtest/gtest.h>

#include "toolkit/win32/WideText.h"
#include "toolkit/win32/Win32FontChoice.h"

namespace {

using win32::TFaceMeasure;

TEST(FontChoice, ASubstituteMustKeepTheProportionsTheLayoutWasMadeFor) {
  // Faces as Wine gave them for the form's font at 12 pixels, and at 24.
  const struct {
    const char* Name;
    TFaceMeasure Face;
    int Asked;
    bool Keeps;
  } cases[] = {
      {"IPAGothic", {L"IPAGothic", 13, 6, false}, -12, true},
      {"IPAGothic at 24", {L"IPAGothic", 26, 12, false}, -24, true},
      {"Liberation Sans", {L"Liberation Sans", 14, 7, false}, -12, true},
      {"Tahoma at 24", {L"Tahoma", 29, 13, false}, -24, true},
      {"digits wider than half the cell: IPAPGothic", {L"IPAPGothic", 13, 8, false}, -12, false},
      {"digits wider than half the cell: DejaVu Sans", {L"DejaVu Sans", 14, 8, false}, -12, false},
      {"a symbol font", {L"Marlett", 12, 6, true}, -12, false},
      {"a line far taller than the font", {L"DejaVu Math TeX Gyre", 51, 8, false}, -12, false},
      {"nothing measured", {L"", 0, 0, false}, -12, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(win32::KeepsDesignProportions(c.Face, c.Asked), c.Keeps);
  }
}

TEST(FontChoice, AFaceTheSystemHasIsShownAsAskedWhateverItsProportions) {
  // Marlett, a symbol font, is on Windows and in Wine alike.
  TFont font;
  font.Name = "Marlett";
  font.Charset = TFontCharset::Symbol;
  font.Height = -12;
  HFONT made = win32::CreateNativeFont(font);
  EXPECT_EQ(win32::MeasureFace(made).Face, L"Marlett");
  DeleteObject(made);
}

TEST(FontChoice, AFaceIsTheSystemsOwnByAnyOfItsNames) {
  // IPAPGothic's digits are wider than half its cell, so it is kept only as
  // the face asked for; its name table also calls it "IPA Pゴシック", as
  // Japanese Windows calls "MS PGothic" "ＭＳ Ｐゴシック".
  auto shown = [](const char* name) {
    TFont font;
    font.Name = name;
    font.Charset = TFontCharset::ShiftJis;
    font.Height = -12;
    HFONT made = win32::CreateNativeFont(font);
    const TFaceMeasure face = win32::MeasureFace(made);
    DeleteObject(made);
    return face;
  };
  if (!win32::IsNamed(shown("IPAPGothic"), L"IPAPGothic")) GTEST_SKIP() << "no IPA fonts here";
  const TFaceMeasure face = shown("IPA P\u30B4\u30B7\u30C3\u30AF");
  EXPECT_TRUE(win32::IsNamed(face, L"IPAPGothic")) << "shown: " << win32::Narrow(face.Face);
  EXPECT_FALSE(win32::KeepsDesignProportions(face, -12));
}

TEST(FontChoice, AMissingFaceIsReplacedByOneThatKeepsTheProportions) {
  for (const int height : {-12, -15, -18, -24}) {
    SCOPED_TRACE(height);
    TFont font;
    font.Name = "Huebrook Missing Gothic";
    font.Charset = TFontCharset::ShiftJis;
    font.Height = height;
    HFONT made = win32::CreateNativeFont(font);
    EXPECT_TRUE(win32::KeepsDesignProportions(win32::MeasureFace(made), height));
    DeleteObject(made);
  }
}

}  // namespace
