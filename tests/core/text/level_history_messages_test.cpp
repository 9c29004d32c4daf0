/*
 * Checks the texts about the lowest and highest level in each language of kAllLanguages. The
 * expected percentage is not listed per language: it is taken from another text of the same
 * language, so the two cannot drift apart in style.
 */
#include "core/text/level_history_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/messages.h"

namespace quorrel {
namespace {

// How a language writes a percentage, taken from a text the card already shows: "7%", "7 %"
// or "%7".
std::string percent_in(Language language, std::string_view number) {
  return fill_placeholders(messages_for(language).last_seen_level,
                           {{"level", std::string(number)}, {"when", ""}});
}

TEST(LevelHistoryMessages, EveryLanguageNamesBothLevelsAsItWritesPercentages) {
  for (const Language language : kAllLanguages) {
    const LevelHistoryMessages& texts = level_history_messages_for(language);
    const std::string code(language_code(language));
    const std::string range =
        fill_placeholders(texts.range, {{"lowest", "31"}, {"highest", "87"}});
    EXPECT_EQ(range.find('{'), std::string::npos) << code << ": " << range;
    for (const std::string_view number : {"31", "87"}) {
      const std::string shown = percent_in(language, number);
      // The percentage as that text writes it: the number with what touches it.
      const std::size_t at = shown.find(number);
      // Has to stop the test on failure, as the lines below index the string with this position.
      ASSERT_NE(at, std::string::npos) << code;
      // The first half guards against reading before the start when the number opens the text.
      const bool sign_before = at > 0 && shown[at - 1] == '%';
      // Both numbers have two digits, so at + 2 is just past them. Turkish gives "%31" through the
      // sign before; a text with "31 %" keeps its space, and anything else is expected as "31%".
      const std::string written =
          sign_before ? "%" + std::string(number)
                      : std::string(number) + (shown.compare(at + 2, 2, " %") == 0 ? " %" : "%");
      EXPECT_NE(range.find(written), std::string::npos) << code << ": " << range;
    }
    EXPECT_FALSE(texts.none.empty()) << code;
    EXPECT_EQ(texts.none.find('{'), std::string_view::npos) << code;
    if (language != Language::En) {
      EXPECT_NE(texts.range, level_history_messages_for(Language::En).range) << code;
      EXPECT_NE(texts.none, level_history_messages_for(Language::En).none) << code;
    }
  }
  // Found by language, not by place.
  EXPECT_EQ(level_history_messages_for(Language::Tr).range,
            "Son 7 gün: en düşük %{lowest}, en yüksek %{highest}");
  EXPECT_EQ(level_history_messages_for(Language::Ru).none,
            "За последние 7 дней уровень заряда не записывался");
}

}  // namespace
}  // namespace quorrel
