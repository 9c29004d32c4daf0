#include "core/views/balloon_text.h"

#include "core/text/battery_messages.h"
#include "core/views/battery_view.h"

namespace quorrel {

std::string low_battery_balloon_text(const std::vector<LowBatteryWarning>& warnings,
                                     const Messages& messages) {
  std::string text;
  for (const LowBatteryWarning& warning : warnings) {
    if (!text.empty()) text += '\n';
    if (warning.names_battery) {
      const BatteryMessages& battery_texts = battery_messages_for(messages);
      Battery battery;
      battery.role = warning.role;
      battery.ordinal = warning.ordinal;
      // A battery without a name was given its place as its ordinal.
      if (battery.role == BatteryRole::none) battery.role = BatteryRole::ordinal;
      text += fill_placeholders(
          battery_texts.low_battery_named,
          {{"name", warning.name},
           {"battery", battery_label(battery, 0, 1, battery_texts)},
           {"level", std::to_string(warning.level)}});
      continue;
    }
    text += fill_placeholders(messages.low_battery_detail,
                              {{"name", warning.name}, {"level", std::to_string(warning.level)}});
  }
  return text;
}

}  // namespace quorrel
