#include "core/text/window_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorrel {
namespace {

// Every language writes every text in its own words, with no placeholder, and the records are
// found by their language, not by their place in the table.
TEST(WindowMessages, EveryLanguageFillsEveryTextInItsOwnWords) {
  const WindowMessages& english = window_messages_for(Language::En);
  EXPECT_EQ(english.open_bluetooth_settings, "Open Bluetooth settings");
  for (const Language language : kAllLanguages) {
    const auto texts = all_texts(window_messages_for(language));
    const auto english_texts = all_texts(english);
    std::set<std::string_view> distinct;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string where = std::string(language_code(language)) + " text " + std::to_string(i);
      EXPECT_FALSE(texts[i].empty()) << where;
      EXPECT_EQ(texts[i].find('{'), std::string_view::npos) << where;
      if (language != Language::En) {
        EXPECT_NE(texts[i], english_texts[i]) << where;
      }
      distinct.insert(texts[i]);
    }
    EXPECT_EQ(distinct.size(), texts.size()) << language_code(language);
  }
  EXPECT_EQ(window_messages_for(Language::De).open_bluetooth_settings,
            "Bluetooth-Einstellungen öffnen");
  EXPECT_EQ(window_messages_for(Language::ZhHant).open_bluetooth_settings, "開啟藍牙設定");
  EXPECT_EQ(window_messages_for(Language::Ja).open_bluetooth_settings, "Bluetooth の設定を開く");
}

}  // namespace
}  // namespace quorrel
