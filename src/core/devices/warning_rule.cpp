/*
 * Runs each battery with a fresh level through crossing, together with the armed flag kept for it
 * in the device table, and has warning_for fill in the result when it warns. The flags are the
 * only memory between calls, so the caller has to pass the same states back in.
 */
#include "core/devices/warning_rule.h"

namespace quorrel {
namespace {

// One battery's step of the rule; true when it warns.
bool crossing(std::uint8_t level, bool charging, std::uint8_t threshold, bool& armed) {
  const bool low = level <= threshold;
  // Worked out before the flag changes below, or disarming would swallow the warning. At threshold
  // 20 an armed battery warns at 20, stays quiet at 19 and is armed again at 21.
  const bool warns = low && armed && !charging;
  if (!low) {
    armed = true;
  } else if (!charging) {
    armed = false;
  }
  return warns;
}

LowBatteryWarning warning_for(const Device& device, std::size_t index, std::uint8_t level) {
  LowBatteryWarning warning{device.name, level};
  if (device.batteries.size() < 2) return warning;
  const Battery& battery = device.batteries[index];
  warning.names_battery = true;
  warning.role = battery.role;
  // A battery without a role at index 1 gets ordinal 2.
  warning.ordinal = battery.role == BatteryRole::ordinal ? battery.ordinal
                    : battery.role == BatteryRole::none  ? static_cast<std::uint8_t>(index + 1)
                                                         : 0;
  return warning;
}

}  // namespace

std::vector<LowBatteryWarning> apply_warning_rule(std::vector<Device>& table,
                                                  std::uint8_t threshold) {
  std::vector<LowBatteryWarning> warnings;
  for (Device& device : table) {
    if (!device.connected) continue;
    if (device.battery.has_level()) {
      // An empty battery list counts as not charging.
      const bool charging = !device.batteries.empty() && is_charging(device.batteries[0]);
      if (crossing(device.battery.level, charging, threshold, device.armed)) {
        warnings.push_back(warning_for(device, 0, device.battery.level));
      }
    }
    for (std::size_t i = 1; i < device.batteries.size(); ++i) {
      const Battery& battery = device.batteries[i];
      // The first battery's flag sits in the device, so battery i pairs with history entry i - 1.
      if (!battery.state.has_level() || i - 1 >= device.other_batteries.size()) continue;
      if (crossing(battery.state.level, is_charging(battery), threshold,
                   device.other_batteries[i - 1].armed)) {
        warnings.push_back(warning_for(device, i, battery.state.level));
      }
    }
  }
  return warnings;
}

}  // namespace quorrel
