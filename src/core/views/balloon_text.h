#pragma once

#include <string>
#include <vector>

#include "core/devices/warning_rule.h"
#include "core/text/messages.h"

namespace quorrel {

// One line per warning, in queue order, joined with line feeds: the body of the one balloon
// that shows a refresh's warnings (its title is `low_battery`).
std::string low_battery_balloon_text(const std::vector<LowBatteryWarning>& warnings,
                                     const Messages& messages);

}  // namespace quorrel
