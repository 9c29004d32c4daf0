/*
 * Translates between a Language and its stored code or its display name through one table indexed
 * by the enum's value, so the rows must keep the enum's order.
 */
#include "core/text/language.h"

namespace quorrel {
namespace {

struct LanguageNames {
  std::string_view code;
  std::string_view display;
};

constexpr std::array<LanguageNames, 14> kNames = {{
    {"En", "English"},
    {"De", "Deutsch"},
    {"Fr", "Français"},
    {"Es", "Español"},
    {"It", "Italiano"},
    {"Pt", "Português"},
    {"Nl", "Nederlands"},
    {"Pl", "Polski"},
    {"Tr", "Türkçe"},
    {"Ru", "Русский"},
    {"Ja", "Japanese"},
    {"Ko", "Korean"},
    {"ZhHans", "Chinese (Simplified)"},
    {"ZhHant", "Chinese (Traditional)"},
}};

}  // namespace

std::string_view language_code(Language language) {
  return kNames[static_cast<std::size_t>(language)].code;
}

std::string_view language_display_name(Language language) {
  return kNames[static_cast<std::size_t>(language)].display;
}

// Compares whole codes without changing case: "De" gives German, while "de" and an empty string
// give nullopt, which leaves the choice of a default to the caller.
std::optional<Language> parse_language_code(std::string_view code) {
  for (const Language language : kAllLanguages) {
    if (language_code(language) == code) return language;
  }
  return std::nullopt;
}

}  // namespace quorrel
