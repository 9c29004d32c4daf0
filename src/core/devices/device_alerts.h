#pragma once
// The alert rule over the device table, run by the monitor inside each successful poll.

#include <cstdint>
#include <map>
#include <string>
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

  friend bool operator==(const Alert&, const Alert&) = default;
};

using AlertMemories = std::map<std::string, AlertMemory>;  // by device id

// Steps every connected device with a fresh level, in table order. A device's `armed` is its
// low alert's memory; the rest is in `memories`, which forgets the devices gone from the table.
std::vector<Alert> apply_alert_rules(std::vector<Device>& table, const AlertSettings& settings,
                                     std::uint8_t threshold, AlertMemories& memories);

// The memories of the devices read from the history file at start.
AlertMemories remembered_alert_memories(const std::vector<Device>& table,
                                        const AlertSettings& settings, std::uint8_t threshold);

}  // namespace quorrel
