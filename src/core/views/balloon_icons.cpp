#include "core/views/balloon_icons.h"

#include <algorithm>

namespace quorrel {

std::vector<std::optional<std::string>> warned_devices(
    const std::vector<LowBatteryWarning>& warnings, const std::vector<Device>& table) {
  std::vector<std::optional<std::string>> devices;
  for (const LowBatteryWarning& warning : warnings) {
    const Device* found = nullptr;
    int matches = 0;
    for (const Device& device : table) {
      if (device.name != warning.name || !device.battery.has_level() ||
          device.battery.level != warning.level) {
        continue;
      }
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
