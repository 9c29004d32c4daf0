#include "core/views/balloon_text.h"

namespace quorrel {

std::string low_battery_balloon_text(const std::vector<LowBatteryWarning>& warnings,
                                     const Messages& messages) {
  std::string text;
  for (const LowBatteryWarning& warning : warnings) {
    if (!text.empty()) text += '\n';
    text += fill_placeholders(messages.low_battery_detail,
                              {{"name", warning.name}, {"level", std::to_string(warning.level)}});
  }
  return text;
}

}  // namespace quorrel
