#include "core/text/sharing_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorrel {
namespace {

// Every language writes every text in its own words, with the file's placeholder only where a
// file is named, and the records are found by their language, not by their place in the table.
// The file, the folder and the command stay as the user must type or find them.
TEST(SharingMessages, EveryLanguageFillsEveryTextInItsOwnWords) {
  const SharingMessages& english = sharing_messages_for(Language::En);
  EXPECT_EQ(english.share_levels_label, "Share battery levels with other programs");
  for (const Language language : kAllLanguages) {
    const auto texts = all_texts(sharing_messages_for(language));
    const auto english_texts = all_texts(english);
    std::set<std::string_view> distinct;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::string where = std::string(language_code(language)) + " text " + std::to_string(i);
      EXPECT_FALSE(texts[i].empty()) << where;
      // Only the failed export names something: its file.
      const bool names_the_file = i == 5;
      EXPECT_EQ(texts[i].find("{path}") != std::string_view::npos, names_the_file) << where;
      if (language != Language::En) {
        EXPECT_NE(texts[i], english_texts[i]) << where;
      }
      distinct.insert(texts[i]);
    }
    const SharingMessages& own = sharing_messages_for(language);
    EXPECT_NE(own.share_levels_hint.find("status.json"), std::string_view::npos);
    EXPECT_NE(own.share_levels_hint.find("%LOCALAPPDATA%\\Quorrel"), std::string_view::npos);
    EXPECT_NE(own.export_needs_file.find("quorrel --export-history "), std::string_view::npos);
    EXPECT_EQ(distinct.size(), texts.size()) << language_code(language);
  }
  EXPECT_EQ(sharing_messages_for(Language::De).export_history, "Verlauf exportieren…");
  EXPECT_EQ(sharing_messages_for(Language::ZhHant).export_history, "匯出歷程記錄…");
  EXPECT_EQ(sharing_messages_for(Language::Ja).csv_files, "CSV ファイル");
}

}  // namespace
}  // namespace quorrel
