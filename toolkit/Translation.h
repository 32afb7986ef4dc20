#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// A program's own words in the languages it ships, built in as data.
// `English` holds the source texts in byte order; `Languages` the codes of
// the translations, gettext's ("de", "pt_BR", "zh_CN"); `Texts` one text
// per source text for each language in turn, in the same orders, empty
// where a language has no translation.
struct TCatalogue {
  std::span<const std::string_view> English;
  std::span<const std::string_view> Languages;
  std::span<const std::string_view> Texts;
};

// The language of `available` (gettext codes) that a user who reads
// `wanted` (most wanted first; BCP 47 tags such as "pt-BR" and "zh-Hans-CN",
// or POSIX names such as "de_DE.UTF-8") gets, by the rules of a desktop:
// each wanted language by its country first, then by its language alone;
// Chinese by script or region. Nothing when English, the source language,
// comes first, or when no wanted language is available.
std::optional<std::size_t> ChooseLanguage(std::span<const std::string> wanted,
                                          std::span<const std::string_view> available);

// The catalogue's texts in one language, chosen once.
class TTranslator {
 public:
  TTranslator(const TCatalogue& catalogue, std::span<const std::string> wanted);

  // `english` in the chosen language; `english` itself where the language
  // has no translation of it, or English was chosen.
  std::string_view Translate(std::string_view english) const;
  // The chosen language's code; empty for English.
  std::string_view Language() const;

 private:
  const TCatalogue& catalogue_;
  std::optional<std::size_t> language_;
};

// Marks a text as one of the program's catalogue, for xgettext (po/).
constexpr const char* Translatable(const char* english) {
  return english;
}
