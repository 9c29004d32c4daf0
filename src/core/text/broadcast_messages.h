#pragma once
// The texts of reading earbuds' batteries from their broadcasts: the option and its hover text,
// the approximate level and where a pod is. One record per language.

#include <array>
#include <string_view>

#include "core/text/battery_messages.h"
#include "core/text/language.h"
#include "core/text/messages.h"

namespace quorrel {

struct BroadcastMessages {
  std::string_view option_label;
  std::string_view option_hint;
  std::string_view about_level;  // {level}: a level known in steps of ten
  std::string_view in_case;
  std::string_view in_ear;
};

const BroadcastMessages& broadcast_messages_for(Language language);
// The texts of the language whose main record this is (English for a record of no language).
const BroadcastMessages& broadcast_messages_for(const Messages& messages);

// The same, from the language's record of battery texts.
const BroadcastMessages& broadcast_messages_for(const BatteryMessages& messages);

std::array<std::string_view, 5> all_texts(const BroadcastMessages& messages);

}  // namespace quorrel
