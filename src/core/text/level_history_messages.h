#pragma once
// What a screen reader says for a device's level bar, whose tooltip shows the last week of its
// levels as a chart: the chart's lowest and highest level in words.

#include <array>
#include <string_view>

#include "core/text/language.h"

namespace quorrel {

struct LevelHistoryMessages {
  std::string_view range;  // {lowest} and {highest}: whole percentages
  std::string_view none;   // no level logged in the chart's week
};

extern const std::array<LevelHistoryMessages, kAllLanguages.size()> kLevelHistoryMessages;

const LevelHistoryMessages& level_history_messages_for(Language language);

}  // namespace quorrel
