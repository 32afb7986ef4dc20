#include "toolkit/Translation.h"

#include <algorithm>
#include <vector>

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// One wanted language as gettext names catalogues: its language and, where
// it gives one, its country.
struct TWanted {
  std::string Language;
  std::string Country;
};

TWanted Parse(std::string_view tag) {
  // A POSIX name's encoding and modifier ("de_DE.UTF-8@euro") choose no
  // other catalogue.
  tag = tag.substr(0, tag.find_first_of(".@"));
  std::vector<std::string_view> parts;
  while (!tag.empty()) {
    const auto end = std::min(tag.find_first_of("-_"), tag.size());
    parts.push_back(tag.substr(0, end));
    tag.remove_prefix(std::min(end + 1, tag.size()));
  }
  TWanted wanted;
  if (parts.empty()) return wanted;
  wanted.Language = Lower(parts[0]);
  std::string script;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].size() == 4 && script.empty() && wanted.Country.empty()) {
      script = Lower(parts[i]);
    } else if (parts[i].size() == 2 && wanted.Country.empty()) {
      wanted.Country = Upper(parts[i]);
    }
  }
  // Chinese catalogues are named by the country whose script they are
  // written in: Simplified as in China, Traditional as in Taiwan.
  if (wanted.Language == "zh" && wanted.Country.empty()) {
    if (script == "hans") wanted.Country = "CN";
    if (script == "hant") wanted.Country = "TW";
  }
  return wanted;
}

bool IsSourceLanguage(const TWanted& wanted) {
  return wanted.Language == "en" || wanted.Language == "c" || wanted.Language == "posix";
}

}  // namespace

std::optional<std::size_t> ChooseLanguage(std::span<const std::string> wanted,
                                          std::span<const std::string_view> available) {
  const auto find = [&](const std::string& code) -> std::optional<std::size_t> {
    const auto at = std::find(available.begin(), available.end(), code);
    if (at == available.end()) return std::nullopt;
    return static_cast<std::size_t>(at - available.begin());
  };
  for (const std::string& tag : wanted) {
    const TWanted language = Parse(tag);
    if (language.Language.empty()) continue;
    if (IsSourceLanguage(language)) return std::nullopt;
    if (!language.Country.empty()) {
      if (auto found = find(language.Language + "_" + language.Country)) return found;
    }
    if (auto found = find(language.Language)) return found;
  }
  return std::nullopt;
}

TTranslator::TTranslator(const TCatalogue& catalogue, std::span<const std::string> wanted)
    : catalogue_(catalogue) {
  std::vector<std::string_view> codes;
  codes.reserve(catalogue.Languages.size());
  for (const TCatalogueLanguage& language : catalogue.Languages)
    codes.push_back(language.Code);
  if (const auto chosen = ChooseLanguage(wanted, codes)) language_ = &catalogue.Languages[*chosen];
}

std::string_view TTranslator::Translate(std::string_view english) const {
  if (language_ == nullptr) return english;
  const auto& texts = catalogue_.English;
  const auto at = std::lower_bound(texts.begin(), texts.end(), english);
  if (at == texts.end() || *at != english) return english;
  const std::string_view translated = language_->Texts[at - texts.begin()];
  return translated.empty() ? english : translated;
}

std::string_view TTranslator::Language() const {
  return language_ != nullptr ? language_->Code : std::string_view();
}
