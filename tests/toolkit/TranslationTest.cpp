// Choosing the catalogue's language from the user's languages, as a desktop
// does, and looking texts up in it.

#include "toolkit/Translation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// ChooseLanguage answers with an index into this list, so the cases below read the code back
// through kShipped. Portuguese and Chinese are here with a country and not alone, which is why a
// bare "pt" or "zh" finds nothing.
const std::string_view kShipped[] = {"de", "es",    "fr", "it",    "ja",   "ko",
                                     "pl", "pt_BR", "ru", "zh_CN", "zh_TW"};

TEST(ChooseLanguage, ByCountryThenLanguageInTheUsersOrder) {
  struct TCase {
    std::vector<std::string> Wanted;
    const char* Chosen;  // nullptr: English
  };
  const TCase cases[] = {
      {{"de-DE", "de"}, "de"},
      {{"de-AT"}, "de"},
      {{"de_DE.UTF-8"}, "de"},
      {{"de_DE.UTF-8@euro"}, "de"},
      {{"DE-de"}, "de"},
      {{"pt-BR"}, "pt_BR"},
      {{"pt-Latn-BR", "pt"}, "pt_BR"},
      {{"pt_BR.UTF-8"}, "pt_BR"},
      {{"pt-PT", "pt"}, nullptr},  // Brazil's catalogue is not Portugal's
      {{"pt"}, nullptr},
      {{"zh-CN"}, "zh_CN"},
      {{"zh-Hans"}, "zh_CN"},
      {{"zh-Hans-CN", "zh-CN", "zh"}, "zh_CN"},
      {{"zh-Hant-TW"}, "zh_TW"},
      {{"zh-TW"}, "zh_TW"},
      {{"zh-Hant"}, "zh_TW"},
      {{"zh"}, nullptr},  // which script is not said
      {{"ja-JP", "ja-Jpan-JP", "ja"}, "ja"},
      {{"es-419"}, "es"},
      {{"eo", "it-IT"}, "it"},  // a language not shipped is passed over
      {{"sw-KE", "ru"}, "ru"},
      {{"en-US", "de-DE"}, nullptr},  // English, the source, comes first
      {{"en"}, nullptr},
      {{"C"}, nullptr},
      {{"POSIX"}, nullptr},
      {{"sw-KE"}, nullptr},
      {{"", "-", "fr"}, "fr"},
      {{}, nullptr},
  };
  // The cases share one test, so the trace carries the wanted tags to tell which list failed.
  for (const TCase& c : cases) {
    std::string label;
    for (const std::string& tag : c.Wanted)
      label += tag + " ";
    SCOPED_TRACE(label);
    const auto chosen = ChooseLanguage(c.Wanted, kShipped);
    if (c.Chosen == nullptr) {
      // The message is evaluated when the expectation fails, and by then `chosen` holds a value,
      // so the dereference is sound.
      EXPECT_FALSE(chosen.has_value()) << "chose " << kShipped[*chosen];
    } else {
      // Stops the test before an empty optional is dereferenced below.
      ASSERT_TRUE(chosen.has_value());
      EXPECT_EQ(kShipped[*chosen], c.Chosen);
    }
  }
}

TEST(Translator, GivesTheChosenLanguagesTextAndEnglishWhereItHasNone) {
  const std::string_view english[] = {"Blue", "Green", "Red"};
  const std::string_view languages[] = {"de", "fr"};
  // One row for a language, in the order of `languages`, with its columns in the order of
  // `english`: "Vert" is at 1 * 3 + 1 = 4. An empty text stands for a missing translation.
  const std::string_view texts[] = {
      "Blau", "",     "Rot",    // de: "Green" untranslated
      "Bleu", "Vert", "Rouge",  // fr
  };
  const TCatalogue catalogue{english, languages, texts};

  const std::vector<std::string> inGerman = {"de-CH"};
  const TTranslator de(catalogue, inGerman);
  EXPECT_EQ(de.Language(), "de");
  EXPECT_EQ(de.Translate("Red"), "Rot");
  EXPECT_EQ(de.Translate("Blue"), "Blau");
  EXPECT_EQ(de.Translate("Green"), "Green");
  EXPECT_EQ(de.Translate("Yellow"), "Yellow");  // not in the catalogue
  // "Rot" is a German text and not an English one, so it is no key and comes back unchanged.
  EXPECT_EQ(de.Translate("Rot"), "Rot");
  EXPECT_EQ(de.Translate(""), "");

  const std::vector<std::string> inFrench = {"fr-CA", "de"};
  // "fr-CA" must settle on "fr" before "de" is looked at: the German row has no "Green" and would
  // give the English back.
  EXPECT_EQ(TTranslator(catalogue, inFrench).Translate("Green"), "Vert");

  const std::vector<std::string> unknown = {"sw"};
  const TTranslator none(catalogue, unknown);
  // With no language chosen the name is empty and texts come back as they were asked.
  EXPECT_EQ(none.Language(), "");
  EXPECT_EQ(none.Translate("Red"), "Red");
}

}  // namespace
