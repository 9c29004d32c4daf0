#pragma once
// The alert rule over the device table, run by the monitor inside each successful poll: every
// battery of a connected device is stepped on its own.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/alerts/alert_rule.h"
#include "core/alerts/alert_settings.h"
#include "core/devices/device.h"

namespace quorrel {

struct Alert {
  std::string device_id;
  std::string name;
  std::uint8_t level = 0;
  AlertKind kind = AlertKind::low;
  // Which of the device's batteries, for a device with more than one; a battery without a role
  // is named by its place in the list (role none, ordinal = place from 1).
  bool names_battery = false;
  BatteryRole role = BatteryRole::none;
  std::uint8_t ordinal = 0;
  // Tells the device's batteries apart (battery_key); empty for the first, whose memory is the
  // device's own.
  std::string battery_key = {};

  friend bool operator==(const Alert&, const Alert&) = default;
};

// By device id and battery key ("" for the first battery).
using AlertMemories = std::map<std::pair<std::string, std::string>, AlertMemory>;

// Steps every battery with a fresh level of every connected device, in table order and each
// device's in battery order. A charging battery raises no low or critical alert and keeps its
// crossing armed. The low alert's memory is the first battery's `armed` and the others' history
// entries; the rest is in `memories`, which forgets the devices gone from the table.
std::vector<Alert> apply_alert_rules(std::vector<Device>& table, const AlertSettings& settings,
                                     std::uint8_t threshold, AlertMemories& memories);

// The memories of the devices and their batteries read from the history file at start.
AlertMemories remembered_alert_memories(const std::vector<Device>& table,
                                        const AlertSettings& settings, std::uint8_t threshold);

}  // namespace quorrel
