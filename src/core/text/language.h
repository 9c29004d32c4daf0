#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorrel {

enum class Language : std::uint8_t { En, De, Fr, Es, It, Pt, Nl, Pl, Tr, Ru, Ja, Ko, ZhHans, ZhHant };

inline constexpr std::array<Language, 14> kAllLanguages = {
    Language::En, Language::De, Language::Fr, Language::Es, Language::It,
    Language::Pt, Language::Nl, Language::Pl, Language::Tr, Language::Ru,
    Language::Ja, Language::Ko, Language::ZhHans, Language::ZhHant};

// The code stored in the settings file: "En", "De", ..., "ZhHans", "ZhHant".
std::string_view language_code(Language language);
// Exactly one of the fourteen codes, case-sensitive.
std::optional<Language> parse_language_code(std::string_view code);
// The name the language chooser shows.
std::string_view language_display_name(Language language);

}  // namespace quorrel
