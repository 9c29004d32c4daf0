#include "core/devices/warning_rule.h"

namespace quorrel {

std::vector<LowBatteryWarning> apply_warning_rule(std::vector<Device>& table,
                                                  std::uint8_t threshold) {
  std::vector<LowBatteryWarning> warnings;
  for (Device& device : table) {
    if (!device.connected || !device.battery.has_level()) continue;
    const std::uint8_t level = device.battery.level;
    const bool was_armed = device.armed;
    device.armed = level > threshold;
    if (level <= threshold && was_armed) warnings.push_back({device.name, level});
  }
  return warnings;
}

}  // namespace quorrel
