/*
 * Checks the main message table and the functions around it: filling placeholders, wording elapsed
 * times, and choosing a language from a code or a Windows locale name. The tables of member
 * pointers let the first tests visit the fields of a record in a loop and still name the one that
 * fails. Later tests pin exact results, and several use texts from the table as their templates.
 */
#include "core/text/messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/placeholders.h"

namespace quorrel {
namespace {

using Field = std::string_view Messages::*;

// Pairs a field with its name, because a member pointer cannot say in a failure message which
// field it stands for.
struct Key {
  const char* name;
  Field field;
};

// The size is written out and the size check below counts with it, so a new row means raising it
// as well. Too many rows do not compile.
constexpr std::array<Key, 33> kKeys = {{
    {"devices_heading", &Messages::devices_heading},
    {"refresh", &Messages::refresh},
    {"scanning", &Messages::scanning},
    {"no_devices", &Messages::no_devices},
    {"kind_headphones", &Messages::kind_headphones},
    {"kind_mouse", &Messages::kind_mouse},
    {"kind_keyboard", &Messages::kind_keyboard},
    {"kind_gamepad", &Messages::kind_gamepad},
    {"kind_other", &Messages::kind_other},
    {"state_connected", &Messages::state_connected},
    {"off_or_out_of_range", &Messages::off_or_out_of_range},
    {"last_seen_level", &Messages::last_seen_level},
    {"no_level_yet", &Messages::no_level_yet},
    {"no_battery_report", &Messages::no_battery_report},
    {"battery_read_failed", &Messages::battery_read_failed},
    {"just_now", &Messages::just_now},
    {"minutes_ago", &Messages::minutes_ago},
    {"hours_ago", &Messages::hours_ago},
    {"days_ago", &Messages::days_ago},
    {"tray_icon", &Messages::tray_icon},
    {"low_battery", &Messages::low_battery},
    {"low_battery_detail", &Messages::low_battery_detail},
    {"warn_threshold", &Messages::warn_threshold},
    {"start_with_windows", &Messages::start_with_windows},
    {"device_icons_label", &Messages::device_icons_label},
    {"device_icons_hint", &Messages::device_icons_hint},
    {"auto_update_label", &Messages::auto_update_label},
    {"auto_update_hint", &Messages::auto_update_hint},
    {"language_label", &Messages::language_label},
    {"tray_open", &Messages::tray_open},
    {"tray_quit", &Messages::tray_quit},
    {"tray_no_devices", &Messages::tray_no_devices},
    {"tray_off", &Messages::tray_off},
}};
// Kept apart from Key because a PluralText holds four texts, which is why the size check counts
// these rows four times.
struct PluralKey {
  const char* name;
  PluralText Messages::*field;
};

constexpr std::array<PluralKey, 2> kPluralKeys = {{
    {"hours_left", &Messages::hours_left},
    {"days_left", &Messages::days_left},
}};

// A field added to Messages without a row here would escape the checks below.
static_assert(sizeof(Messages) ==
              (kKeys.size() + 4 * kPluralKeys.size()) * sizeof(std::string_view));

using testing::placeholders;

TEST(Messages, EveryRecordHasEveryKeyWithTheEnglishPlaceholders) {
  const Messages& english = messages_for(Language::En);
  for (const Language language : kAllLanguages) {
    const Messages& messages = messages_for(language);
    for (const Key& key : kKeys) {
      // The dot binds tighter than the member-pointer operator, so this reads the field that
      // key.field points to.
      const std::string_view text = messages.*key.field;
      EXPECT_FALSE(text.empty()) << language_code(language) << " " << key.name;
      EXPECT_EQ(placeholders(text), placeholders(english.*key.field))
          << language_code(language) << " " << key.name;
    }
  }
}

TEST(Messages, EveryPluralTextHasItsOtherFormAndTheEnglishPlaceholders) {
  const Messages& english = messages_for(Language::En);
  for (const Language language : kAllLanguages) {
    const Messages& messages = messages_for(language);
    for (const PluralKey& key : kPluralKeys) {
      const PluralText& text = messages.*key.field;
      EXPECT_FALSE(text.other.empty()) << language_code(language) << " " << key.name;
      for (const std::string_view form : {text.one, text.few, text.many, text.other}) {
        // A language without a separate form for one, few or many leaves it empty. The "other"
        // form was required just above.
        if (form.empty()) continue;
        // English's "other" is the model for all four forms. The inner parentheses are needed,
        // since the dot would otherwise apply to key.field.
        EXPECT_EQ(placeholders(form), placeholders((english.*key.field).other))
            << language_code(language) << " " << key.name << " " << form;
      }
    }
  }
}

TEST(Messages, PercentSignAndWordOrderBelongToTheTranslation) {
  // Only the digits are passed in. The sign, its spacing and its side come from each template, and
  // so does the place of the name.
  const std::vector<std::pair<std::string_view, std::string>> mouse_at_7 = {{"name", "Mouse"},
                                                                            {"level", "7"}};
  EXPECT_EQ(fill_placeholders(messages_for(Language::En).low_battery_detail, mouse_at_7),
            "Mouse is at 7%");
  EXPECT_EQ(fill_placeholders(messages_for(Language::De).low_battery_detail, mouse_at_7),
            "Mouse ist bei 7 %");
  EXPECT_EQ(fill_placeholders(messages_for(Language::Tr).low_battery_detail, mouse_at_7),
            "Mouse pili %7");
  EXPECT_EQ(fill_placeholders(messages_for(Language::Tr).last_seen_level,
                              {{"level", "40"}, {"when", "az önce"}}),
            "son görülen düzey %40, az önce");
  // 600 seconds are ten minutes. The Japanese text has no space around the number, so the spacing
  // too is the template's.
  EXPECT_EQ(relative_time(messages_for(Language::Ja), 600), "10分前");
  EXPECT_EQ(relative_time(messages_for(Language::De), 600), "vor 10 Min.");
  EXPECT_EQ(messages_for(Language::De).tray_open, "Quorrel öffnen");
  EXPECT_EQ(messages_for(Language::Tr).tray_open, "Quorrel'i aç");
}

TEST(Languages, CodesAndDisplayNamesInChooserOrder) {
  // The rows must follow the order of kAllLanguages, as the loop pairs them by index. Codes are
  // the names of the Language values, and some display names are in English instead of the
  // language itself.
  const std::array<std::pair<std::string_view, std::string_view>, 14> expected = {{
      {"En", "English"},
      {"De", "Deutsch"},
      {"Fr", "Fran\u00E7ais"},
      {"Es", "Espa\u00F1ol"},
      {"It", "Italiano"},
      {"Pt", "Portugu\u00EAs"},
      {"Nl", "Nederlands"},
      {"Pl", "Polski"},
      {"Tr", "T\u00FCrk\u00E7e"},
      {"Ru", "\u0420\u0443\u0441\u0441\u043A\u0438\u0439"},
      {"Ja", "Japanese"},
      {"Ko", "Korean"},
      {"ZhHans", "Chinese (Simplified)"},
      {"ZhHant", "Chinese (Traditional)"},
  }};
  for (std::size_t i = 0; i < kAllLanguages.size(); ++i) {
    EXPECT_EQ(language_code(kAllLanguages[i]), expected[i].first) << i;
    EXPECT_EQ(language_display_name(kAllLanguages[i]), expected[i].second) << i;
    // Closes the circle: the code written for a language must parse back to the same language.
    EXPECT_EQ(parse_language_code(expected[i].first), kAllLanguages[i]) << i;
  }
}

struct LocaleCase {
  const char* name;
  Language expected;
};

class LocaleLanguage : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleLanguage, Maps) {
  EXPECT_EQ(language_for_locale(GetParam().name), GetParam().expected) << GetParam().name;
}

// For Chinese the region decides between the two scripts: TW, HK and MO give the traditional one,
// CN and SG the simplified one, and plain "zh" falls to simplified. "ZH_tw" shows that case and
// the kind of separator do not matter. Languages without a translation, and an empty name, give
// English.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleLanguage,
    ::testing::Values(LocaleCase{"de-DE", Language::De}, LocaleCase{"pt-BR", Language::Pt},
                      LocaleCase{"es-419", Language::Es}, LocaleCase{"en-GB", Language::En},
                      LocaleCase{"zh-CN", Language::ZhHans}, LocaleCase{"zh-SG", Language::ZhHans},
                      LocaleCase{"zh-TW", Language::ZhHant}, LocaleCase{"zh-HK", Language::ZhHant},
                      LocaleCase{"zh-MO", Language::ZhHant},
                      LocaleCase{"zh-Hant", Language::ZhHant},
                      LocaleCase{"zh-Hans-HK", Language::ZhHant},  // a later region outweighs hans
                      LocaleCase{"ZH_tw", Language::ZhHant},
                      LocaleCase{"zh", Language::ZhHans},
                      LocaleCase{"fil-PH", Language::En},  // three-letter subtag
                      LocaleCase{"nb-NO", Language::En}, LocaleCase{"", Language::En}));

TEST(FillPlaceholders, FillsTheTemplateInOnePassWithoutRescanning) {
  // Without pairs the template comes back unchanged, braces included.
  EXPECT_EQ(fill_placeholders("{n} min ago", {}), "{n} min ago");
  // Every occurrence; a placeholder with no pair stays; a pair with no placeholder is harmless.
  EXPECT_EQ(fill_placeholders("{a}{a} {b}", {{"a", "x"}, {"c", "y"}}), "xx {b}");
  // Inserted text is never read for placeholders, whichever pair comes first.
  EXPECT_EQ(fill_placeholders("{a}", {{"a", "{a}{a}"}}), "{a}{a}");
  // Together with the next check this covers both orders of the pairs, so the result cannot depend
  // on which one is handled first.
  EXPECT_EQ(fill_placeholders("{level} {name}", {{"level", "5"}, {"name", "{level}"}}),
            "5 {level}");
  // Replacing one pair after the other would fail here: the name would bring in a second {level},
  // and the next round would turn it into "Pad 7 is at 7%".
  EXPECT_EQ(fill_placeholders("{name} is at {level}%", {{"name", "Pad {level}"}, {"level", "7"}}),
            "Pad {level} is at 7%");
  // Braces that make no placeholder of ours stay as written, and the first pair of a key wins.
  const std::pair<const char*, const char*> cases[] = {
      {"{{n}}", "{5}"}, {"{", "{"}, {"}{", "}{"}, {"{n", "{n"}, {"{x{n}", "{x5"},
      {"{}", "{}"},     {"{N}", "{N}"}, {"a{n}b{n}", "a5b5"},
  };
  for (const auto& [text, expected] : cases) {
    // The key n is given twice and 5 must win. In "{x{n}" the first brace opens nothing known and
    // stays, yet the search goes on at the next one, giving "{x5". "{N}" stays because keys are
    // matched with their case.
    EXPECT_EQ(fill_placeholders(text, {{"n", "5"}, {"n", "6"}}), expected) << text;
  }
}

TEST(RelativeTime, Boundaries) {
  const Messages& en = messages_for(Language::En);
  // Minutes are rounded to the nearest: 90 seconds are 1.5 minutes and show as 2, and 3570 are
  // 59.5 and show as 60, so "60 min ago" can appear just before "1 h ago". Hours are cut down
  // instead: 86399 seconds are almost 24 hours but show as 23. Below 90 seconds the text is "just
  // now", so "1 min ago" does not occur.
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "just now"},       {89, "just now"},       {90, "2 min ago"},
      {3570, "60 min ago"},  {3599, "60 min ago"},   {3600, "1 h ago"},
      {86399, "23 h ago"},   {86400, "1 d ago"},     {172800, "2 d ago"},
  };
  for (const auto& [elapsed, expected] : cases) {
    EXPECT_EQ(relative_time(en, elapsed), expected) << elapsed;
  }
}

}  // namespace
}  // namespace quorrel
