// huebrook.exe in the user's UI language: what assistive technology reads
// of its controls. The test run plays it in the prefix's language (English
// there); language.sh plays it again in a prefix whose server started under
// another LANG, telling the language it set through HUEBROOK_E2E_LANGUAGE
// ("de", or "ar" for a language the program does not ship).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MixerProcess.h"

namespace {

using e2e::TMixerProcess;

std::wstring AskedLanguage() {
  wchar_t value[16] = {};
  if (GetEnvironmentVariableW(L"HUEBROOK_E2E_LANGUAGE", value, 16) == 0) return L"en";
  return value;
}

struct TLanguageCase {
  const wchar_t* Language;
  LANGID UiLanguage;  // what the system says, so that a language Wine did not take fails
  std::vector<std::wstring> Names;  // red, green, blue, swatch, hex code, colour value
};

const TLanguageCase kCases[] = {
    {L"en", 0, {L"Red", L"Green", L"Blue", L"Colour", L"Hex code", L"Colour value"}},
    {L"de",
     MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN),
     {L"Rot", L"Gr\u00FCn", L"Blau", L"Farbe", L"Hex-Code", L"Farbwert"}},
    {L"ar",
     MAKELANGID(LANG_ARABIC, SUBLANG_ARABIC_EGYPT),
     {L"Red", L"Green", L"Blue", L"Colour", L"Hex code", L"Colour value"}},
};

TEST(Languages, TheControlsAreNamedInTheUsersUiLanguageAndInEnglishWhereNoneShips) {
  const std::wstring asked = AskedLanguage();
  const TLanguageCase* language = nullptr;
  for (const TLanguageCase& c : kCases)
    if (asked == c.Language) language = &c;
  ASSERT_NE(language, nullptr) << "no case for this language";
  if (language->UiLanguage != 0) {
    ASSERT_EQ(GetUserDefaultUILanguage(), language->UiLanguage)
        << "the Wine server did not start in the language asked for";
  }

  TMixerProcess app(e2e::ProgramPath(HUEBROOK_EXE));
  ASSERT_NE(app.Form(), nullptr);
  const HWND controls[] = {app.Bar(0),   app.Bar(1), app.Bar(2),
                           app.Swatch(), app.Hex(),  app.Value()};
  std::vector<std::wstring> names;
  for (HWND control : controls)
    names.push_back(e2e::ReadAccessible(control).Name);
  EXPECT_EQ(names, language->Names);
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(e2e::ReadAccessible(app.Field(row)).Name,
              language->Names[static_cast<std::size_t>(row)]);
  }
  // The caption stays the program's name in every language.
  EXPECT_EQ(e2e::Text(app.Form()), L"Huebrook");
  PostMessageW(app.Form(), WM_CLOSE, 0, 0);
  EXPECT_EQ(app.AwaitExit(), 0);
}

}  // namespace
