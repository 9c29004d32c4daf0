#include "core/views/balloon_icons.h"

#include <algorithm>

namespace quorrel {
namespace {

// Whether the device's latest poll gave the level the warning names: its headline battery's, or
// for a warning about one of several batteries, that battery's.
bool gave_level(const Device& device, const LowBatteryWarning& warning) {
  if (device.name != warning.name) return false;
  if (!warning.names_battery) {
    return device.battery.has_level() && device.battery.level == warning.level;
  }
  return std::any_of(device.batteries.begin(), device.batteries.end(), [&](const Battery& b) {
    return b.role == warning.role && b.state.has_level() && b.state.level == warning.level;
  });
}

}  // namespace

std::vector<std::optional<std::string>> warned_devices(
    const std::vector<LowBatteryWarning>& warnings, const std::vector<Device>& table) {
  std::vector<std::optional<std::string>> devices;
  for (const LowBatteryWarning& warning : warnings) {
    const Device* found = nullptr;
    int matches = 0;
    for (const Device& device : table) {
      if (!gave_level(device, warning)) continue;
      found = &device;
      ++matches;
    }
    devices.push_back(matches == 1 ? std::optional<std::string>(found->id) : std::nullopt);
  }
  return devices;
}

std::vector<IconBalloon> balloons_by_icon(const std::vector<LowBatteryWarning>& warnings,
                                          const std::vector<std::optional<std::string>>& devices,
                                          const std::vector<std::string>& with_own_icon) {
  std::vector<IconBalloon> balloons;
  for (std::size_t i = 0; i < warnings.size(); ++i) {
    std::optional<std::string> icon;
    if (i < devices.size() && devices[i] &&
        std::find(with_own_icon.begin(), with_own_icon.end(), *devices[i]) != with_own_icon.end()) {
      icon = devices[i];
    }
    const auto balloon = std::find_if(balloons.begin(), balloons.end(),
                                      [&](const IconBalloon& b) { return b.device == icon; });
    if (balloon != balloons.end()) {
      balloon->warnings.push_back(warnings[i]);
    } else {
      balloons.push_back({icon, {warnings[i]}});
    }
  }
  return balloons;
}

}  // namespace quorrel
