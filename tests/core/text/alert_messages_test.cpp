/*
 * Checks the alert texts in each language of kAllLanguages against the English ones, then fills a
 * few of them with real values. The comparison walks all_alert_texts by index, so a text is known
 * here by its place in that array and not by its name.
 */
#include "core/text/alert_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/messages.h"
#include "support/placeholders.h"

namespace quorrel {
namespace {

// A field added to the record without its place in all_alert_texts would escape the checks.
static_assert(sizeof(AlertMessages) ==
              std::tuple_size_v<decltype(all_alert_texts(AlertMessages{}))> *
                  sizeof(std::string_view));

using testing::placeholders;

TEST(AlertMessages, EveryLanguageFillsEveryTextWithTheEnglishPlaceholders) {
  const auto english = all_alert_texts(alert_messages_for(Language::En));
  for (const Language language : kAllLanguages) {
    const auto texts = all_alert_texts(alert_messages_for(language));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].empty()) << language_code(language) << " " << i;
      EXPECT_EQ(placeholders(texts[i]), placeholders(english[i]))
          << language_code(language) << " " << i;
      // "Full" may be the same word, and "Buds (left)" the same parentheses.
      if (language != Language::En && i != 7 && i != 14) {
        // A text equal to the English one is taken as not translated. The exempt numbers are
        // places in the array, so moving or inserting a field before them means changing them too.
        EXPECT_NE(texts[i], english[i]) << language_code(language) << " " << i;
      }
    }
  }
}

TEST(AlertMessages, DetailsFillAsTheLowBatteryLineDoes) {
  // The level is passed as bare digits. The percent sign belongs to the template, which is how
  // "7%", "%7" and "7 %" come from the same pairs.
  const std::vector<std::pair<std::string_view, std::string>> pad = {{"name", "Pad"},
                                                                     {"level", "7"}};
  EXPECT_EQ(fill_placeholders(alert_messages_for(Language::En).critical_detail, pad),
            "Pad is at 7%. Charge it now.");
  EXPECT_EQ(fill_placeholders(alert_messages_for(Language::Tr).critical_detail, pad),
            "Pad pili %7. Hemen şarj edin.");
  EXPECT_EQ(fill_placeholders(alert_messages_for(Language::De).charged_detail, pad),
            "Pad ist auf 7 % geladen");
}

}  // namespace
}  // namespace quorrel
