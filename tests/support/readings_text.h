#pragma once
// A scan's readings as text, one line a device, so that a failing case shows what differs.

#include <optional>
#include <string>
#include <vector>

#include "core/devices/device.h"

namespace quorrel::testing {

inline std::string describe(const std::optional<std::vector<DeviceReading>>& readings) {
  if (!readings) return "scan failed";
  std::string text;
  for (const DeviceReading& r : *readings) {
    text += r.id + " '" + r.name + "' " + std::string(kind_name(r.kind)) +
            (r.connected ? " connected" : " off") + (r.le ? " le " : " classic ");
    switch (r.battery.tag) {
      case BatteryState::Tag::Level:
        text += std::to_string(r.battery.level) + "%";
        break;
      case BatteryState::Tag::NotReported:
        text += "not reported";
        break;
      case BatteryState::Tag::Unreadable:
        text += "unreadable";
        break;
    }
    text += "\n";
  }
  return text;
}

}  // namespace quorrel::testing
