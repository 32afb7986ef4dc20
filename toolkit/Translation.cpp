/*
 * Picks one catalogue language from the user's wanted tags and looks texts up in it.
 * ChooseLanguage parses each tag into a gettext code and searches the available ones for it;
 * TTranslator does this once, in its constructor, and keeps the index, with which Translate
 * addresses the flat table of texts. The translator holds a reference to the catalogue, which must
 * therefore outlive it.
 */
#include "toolkit/Translation.h"

#include <algorithm>

namespace {

// ASCII only and independent of the C locale, so the user's locale cannot change how a tag
// compares.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// One wanted language as gettext names catalogues, "pt_BR": the language in
// lower case and, where the tag gives one, "_" and the country in upper
// case. Built in place: choosing runs at every start.
struct TCode {
  // Parse fills at most three letters of language, then "_" and two of country, six in all.
  // AddCountry relies on being called once at most, which the length comparisons in Parse ensure.
  char Text[8] = {};
  std::size_t LanguageLength = 0;
  std::size_t Length = 0;
  bool Source = false;  // English, the language the texts are written in

  std::string_view Language() const { return {Text, LanguageLength}; }
  std::string_view WithCountry() const { return {Text, Length}; }
  void AddCountry(char first, char second) {
    Text[Length++] = '_';
    Text[Length++] = Upper(first);
    Text[Length++] = Upper(second);
  }
};

std::optional<TCode> Parse(std::string_view tag) {
  // A POSIX name's encoding and modifier ("de_DE.UTF-8@euro") choose no
  // other catalogue.
  tag = tag.substr(0, tag.find_first_of(".@"));
  TCode code;
  std::string_view script;
  for (std::size_t part = 0; !tag.empty(); ++part) {
    const std::size_t end = std::min(tag.find_first_of("-_"), tag.size());
    const std::string_view subtag = tag.substr(0, end);
    // Skips the separator too; the last subtag has none, and the minimum keeps the cut within the
    // tag.
    tag.remove_prefix(std::min(end + 1, tag.size()));
    if (part == 0) {
      if (SameLetters(subtag, "C") || SameLetters(subtag, "POSIX") || SameLetters(subtag, "en")) {
        code.Source = true;
        return code;
      }
      // This also turns away the empty subtag that a leading separator leaves.
      if (subtag.size() < 2 || subtag.size() > 3) return std::nullopt;
      for (char c : subtag)
        code.Text[code.Length++] = Lower(c);
      code.LanguageLength = code.Length;
    } else if (subtag.size() == 4 && script.empty() && code.Length == code.LanguageLength) {
      script = subtag;
    } else if (subtag.size() == 2 && code.Length == code.LanguageLength) {
      // "zh-Hans-CN" passes "zh", then the script, and becomes "zh_CN" here. Once a country is
      // set, later subtags are ignored, and so is a region of three digits: "es-419" stays "es".
      code.AddCountry(subtag[0], subtag[1]);
    }
  }
  if (code.LanguageLength == 0) return std::nullopt;
  // Chinese catalogues are named by the country whose script they are
  // written in: Simplified as in China, Traditional as in Taiwan.
  if (code.Language() == "zh" && code.Length == code.LanguageLength) {
    // Reached only without a country, so an explicit one outranks the script. "zh-Hant" becomes
    // "zh_TW", while a bare "zh" stays as it is.
    if (SameLetters(script, "Hans")) code.AddCountry('C', 'N');
    if (SameLetters(script, "Hant")) code.AddCountry('T', 'W');
  }
  return code;
}

}  // namespace

std::optional<std::size_t> ChooseLanguage(std::span<const std::string> wanted,
                                          std::span<const std::string_view> available) {
  const auto find = [&](std::string_view code) -> std::optional<std::size_t> {
    const auto at = std::find(available.begin(), available.end(), code);
    if (at == available.end()) return std::nullopt;
    return static_cast<std::size_t>(at - available.begin());
  };
  for (const std::string& tag : wanted) {
    const std::optional<TCode> code = Parse(tag);
    if (!code) continue;
    // English ends the search even when later languages are available: "en" before "de" gives
    // English.
    if (code->Source) return std::nullopt;
    if (code->Length > code->LanguageLength) {
      if (auto found = find(code->WithCountry())) return found;
    }
    // "de_AT" falls back to "de" here. "pt_PT" does not match "pt_BR", so the next wanted tag is
    // tried.
    if (auto found = find(code->Language())) return found;
  }
  return std::nullopt;
}

TTranslator::TTranslator(const TCatalogue& catalogue, std::span<const std::string> wanted)
    : catalogue_(catalogue), language_(ChooseLanguage(wanted, catalogue.Languages)) {}

std::string_view TTranslator::Translate(std::string_view english) const {
  if (!language_) return english;
  const auto& texts = catalogue_.English;
  const auto at = std::lower_bound(texts.begin(), texts.end(), english);
  // The binary search yields the first text not less than `english`, which need not be equal to
  // it.
  if (at == texts.end() || *at != english) return english;
  // Each language is one run of texts.size() entries: with 3 source texts, text 2 of language 1 is
  // at 1 * 3 + 2 = 5.
  const auto index = *language_ * texts.size() + static_cast<std::size_t>(at - texts.begin());
  const std::string_view translated = catalogue_.Texts[index];
  return translated.empty() ? english : translated;
}

std::string_view TTranslator::Language() const {
  return language_ ? catalogue_.Languages[*language_] : std::string_view();
}
