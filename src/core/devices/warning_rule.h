#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

struct LowBatteryWarning {
  std::string name;
  std::uint8_t level = 0;
  // Which of the device's batteries, for a device with more than one; a battery without a role
  // is named by its place in the list (role none, ordinal = place from 1).
  bool names_battery = false;
  BatteryRole role = BatteryRole::none;
  std::uint8_t ordinal = 0;

  friend bool operator==(const LowBatteryWarning&, const LowBatteryWarning&) = default;
};

// Warns once per crossing, for each battery of a connected device on its own: a level at or
// below the threshold warns if that battery was armed and disarms it; a level above the
// threshold re-arms it. A charging battery is never warned about and keeps its state while it
// is low, so that unplugging it low still warns. Batteries without a fresh level keep their
// state. The first battery's state is the device's `armed`, the others' their history entries.
// Changes the states in place; warnings come in table order, each device's in battery order.
std::vector<LowBatteryWarning> apply_warning_rule(std::vector<Device>& table, std::uint8_t threshold);

}  // namespace quorrel
