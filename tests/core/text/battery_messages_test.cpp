/*
 * Checks the battery texts in each language of kAllLanguages: none is missing, placeholders agree
 * with English, and the battery roles stay distinguishable. The first test depends on the order of
 * all_texts, where the plural forms must come last.
 */
#include "core/text/battery_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/placeholders.h"

namespace quorrel {
namespace {

// A field added to the record without a place in all_texts would escape the checks below.
static_assert(sizeof(BatteryMessages) == 22 * sizeof(std::string_view));

using testing::placeholders;

TEST(BatteryMessages, EveryLanguageFillsEveryTextWithTheEnglishPlaceholders) {
  const auto english = all_texts(battery_messages_for(Language::En));
  constexpr std::size_t kPluralForms = 4;  // the last four: one, few, many, other
  for (const Language language : kAllLanguages) {
    const auto texts = all_texts(battery_messages_for(language));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // With 22 texts, those at 18 to 20 are the plural forms one, few and many, which a language
      // may leave empty. The last, "other", is required like the rest.
      const bool optional_form = i >= texts.size() - kPluralForms && i < texts.size() - 1;
      if (optional_form && texts[i].empty()) continue;
      EXPECT_FALSE(texts[i].empty()) << language_code(language) << " text " << i;
      // A plural form carries the placeholders of English's "other".
      const std::string_view model = optional_form ? english.back() : english[i];
      EXPECT_EQ(placeholders(texts[i]), placeholders(model))
          << language_code(language) << " text " << i << ": " << texts[i];
    }
  }
}

TEST(BatteryMessages, EachLanguageNamesTheRolesApart) {
  for (const Language language : kAllLanguages) {
    const BatteryMessages& m = battery_messages_for(language);
    std::vector<std::string_view> roles = {m.role_main,  m.role_left,     m.role_right,
                                           m.role_front, m.role_back,     m.role_internal,
                                           m.role_external, m.role_case,  m.role_numbered};
    // adjacent_find compares neighbours alone, so equal names must first be brought together by
    // sorting. Two roles with one name would leave the user unable to tell the batteries apart.
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(std::adjacent_find(roles.begin(), roles.end()), roles.end())
        << language_code(language);
    // The short forms are a separate pair of texts and could coincide even where the full names
    // differ.
    EXPECT_NE(m.short_left, m.short_right) << language_code(language);
  }
}

}  // namespace
}  // namespace quorrel
