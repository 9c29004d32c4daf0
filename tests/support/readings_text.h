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

// Each reading's batteries after its line, one indented line a battery with what it says
// beyond its level: its role (or "-"), level, shown charge state, external power, and the flags
// and times it has.
inline std::string describe_batteries(const std::optional<std::vector<DeviceReading>>& readings) {
  if (!readings) return "scan failed";
  std::string text;
  for (const DeviceReading& r : *readings) {
    text += describe(std::vector<DeviceReading>{r});
    for (const Battery& b : r.batteries) {
      text += "  ";
      if (b.role == BatteryRole::ordinal) {
        text += "ordinal " + std::to_string(b.ordinal);
      } else {
        text += b.role == BatteryRole::none ? "-" : std::string(role_name(b.role));
      }
      text += b.state.has_level() ? " " + std::to_string(b.state.level) + "%"
              : b.state.tag == BatteryState::Tag::NotReported ? " not reported"
                                                              : " unreadable";
      text += " " + std::string(charge_name(shown_charge(b))) + " " +
              std::string(power_name(b.power));
      if (b.critical) text += " critical";
      if (b.service_required) text += " service";
      if (b.minutes_to_empty) text += " empty in " + std::to_string(*b.minutes_to_empty) + " min";
      if (b.minutes_to_full) text += " full in " + std::to_string(*b.minutes_to_full) + " min";
      text += "\n";
    }
  }
  return text;
}

}  // namespace quorrel::testing
