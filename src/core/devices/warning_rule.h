#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

struct LowBatteryWarning {
  std::string name;
  std::uint8_t level = 0;

  friend bool operator==(const LowBatteryWarning&, const LowBatteryWarning&) = default;
};

// Warns once per crossing: a connected device with a level at or below the threshold warns if it
// was armed and is disarmed; a level above the threshold re-arms it. Devices without a fresh
// level keep their state. Changes `armed` in place; warnings come in table order.
std::vector<LowBatteryWarning> apply_warning_rule(std::vector<Device>& table, std::uint8_t threshold);

}  // namespace quorrel
