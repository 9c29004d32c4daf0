/*
 * Runs the alert rule over the batteries of connected devices and turns the kinds it raises into
 * alerts. A memory is found by device id and battery key, but its low-armed flag belongs to the
 * device table: each step copies the flag in, calls step_alerts and copies the result back.
 */
#include "core/devices/device_alerts.h"

#include <set>

namespace quorrel {
namespace {

BatteryObservation observe(std::uint8_t level, const Battery* battery) {
  BatteryObservation observation{.level = level};
  // Without a battery entry only the level is known, so the charge fields keep their defaults.
  if (battery == nullptr) return observation;
  observation.charging = is_charging(*battery);
  observation.reports_charge_state =
      battery->charge != ChargeState::unknown || battery->power != ExternalPower::unknown;
  observation.full = is_full(*battery);
  return observation;
}

Alert alert_for(const Device& device, std::size_t index, std::uint8_t level, AlertKind kind) {
  Alert alert{device.id, device.name, level, kind};
  if (device.batteries.size() < 2) return alert;
  const Battery& battery = device.batteries[index];
  alert.names_battery = true;
  alert.role = battery.role;
  // A battery without a role is numbered by place, so index 1 gives 2; roles other than ordinal
  // give 0.
  alert.ordinal = battery.role == BatteryRole::ordinal ? battery.ordinal
                  : battery.role == BatteryRole::none  ? static_cast<std::uint8_t>(index + 1)
                                                       : 0;
  if (index > 0) alert.battery_key = battery_key(device.batteries, index);
  return alert;
}

}  // namespace

std::vector<Alert> apply_alert_rules(std::vector<Device>& table, const AlertSettings& settings,
                                     std::uint8_t threshold, AlertMemories& memories) {
  std::vector<Alert> alerts;
  std::set<std::string> present;
  const ChargedOption charged = charged_option(settings);
  for (Device& device : table) {
    // Recorded before the connection check, so a disconnected device still in the table keeps its
    // memories.
    present.insert(device.id);
    if (!device.connected) continue;
    const AlertLevels levels = alert_levels_for(settings, threshold, device.id);
    const auto step = [&](std::size_t index, std::uint8_t level, bool& armed, std::string key) {
      AlertMemory& memory = memories[{device.id, std::move(key)}];
      memory.low_armed = armed;
      const Battery* battery = index < device.batteries.size() ? &device.batteries[index] : nullptr;
      for (const AlertKind kind : step_alerts(memory, observe(level, battery), levels, charged)) {
        alerts.push_back(alert_for(device, index, level, kind));
      }
      armed = memory.low_armed;
    };
    if (device.battery.has_level()) step(0, device.battery.level, device.armed, "");
    for (std::size_t i = 1; i < device.batteries.size(); ++i) {
      const Battery& battery = device.batteries[i];
      // History entry i - 1 belongs to battery i, because the first battery's history is in the
      // device itself. A battery without an entry is skipped, as its armed flag would have no
      // place to stay.
      if (!battery.state.has_level() || i - 1 >= device.other_batteries.size()) continue;
      BatteryHistory& history = device.other_batteries[i - 1];
      step(i, battery.state.level, history.armed, history.key);
    }
  }
  std::erase_if(memories, [&](const auto& entry) { return !present.contains(entry.first.first); });
  return alerts;
}

AlertMemories remembered_alert_memories(const std::vector<Device>& table,
                                        const AlertSettings& settings, std::uint8_t threshold) {
  AlertMemories memories;
  for (const Device& device : table) {
    const AlertLevels levels = alert_levels_for(settings, threshold, device.id);
    // The empty key is the one apply_alert_rules uses for the first battery, so its first step
    // finds this memory.
    memories[{device.id, ""}] = remembered_alert_memory(device.armed, device.last_level, levels);
    for (const BatteryHistory& history : device.other_batteries) {
      memories[{device.id, history.key}] =
          remembered_alert_memory(history.armed, history.last_level, levels);
    }
  }
  return memories;
}

}  // namespace quorrel
