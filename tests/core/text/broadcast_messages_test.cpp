#include "core/text/broadcast_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/placeholders.h"

namespace quorrel {
namespace {

// A field added to the record without a place in all_texts would escape the checks below.
static_assert(sizeof(BroadcastMessages) == 5 * sizeof(std::string_view));

using testing::placeholders;

TEST(BroadcastMessages, EveryLanguageFillsEveryTextWithTheEnglishPlaceholders) {
  const auto english = all_texts(broadcast_messages_for(Language::En));
  for (const Language language : kAllLanguages) {
    const auto texts = all_texts(broadcast_messages_for(language));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_FALSE(texts[i].empty()) << language_code(language) << " text " << i;
      EXPECT_EQ(placeholders(texts[i]), placeholders(english[i]))
          << language_code(language) << " text " << i << ": " << texts[i];
    }
    const BroadcastMessages& m = broadcast_messages_for(language);
    EXPECT_NE(m.in_case, m.in_ear) << language_code(language);
    // The hover text names the program, which listens: the user reads whose broadcasts.
    EXPECT_NE(m.option_hint.find("Quorrel"), std::string_view::npos) << language_code(language);
    EXPECT_EQ(&broadcast_messages_for(messages_for(language)), &m) << language_code(language);
  }
}

}  // namespace
}  // namespace quorrel
