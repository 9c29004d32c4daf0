#include "core/devices/device_alerts.h"

#include <set>

namespace quorrel {

std::vector<Alert> apply_alert_rules(std::vector<Device>& table, const AlertSettings& settings,
                                     std::uint8_t threshold, AlertMemories& memories) {
  std::vector<Alert> alerts;
  std::set<std::string> present;
  const ChargedOption charged = charged_option(settings);
  for (Device& device : table) {
    present.insert(device.id);
    if (!device.connected || !device.battery.has_level()) continue;
    AlertMemory& memory = memories[device.id];
    memory.low_armed = device.armed;
    const BatteryObservation observation{.level = device.battery.level};
    for (const AlertKind kind : step_alerts(memory, observation,
                                            alert_levels_for(settings, threshold, device.id),
                                            charged)) {
      alerts.push_back({device.id, device.name, device.battery.level, kind});
    }
    device.armed = memory.low_armed;
  }
  std::erase_if(memories, [&](const auto& entry) { return !present.contains(entry.first); });
  return alerts;
}

AlertMemories remembered_alert_memories(const std::vector<Device>& table,
                                        const AlertSettings& settings, std::uint8_t threshold) {
  AlertMemories memories;
  for (const Device& device : table) {
    memories[device.id] = remembered_alert_memory(device.armed, device.last_level,
                                                  alert_levels_for(settings, threshold, device.id));
  }
  return memories;
}

}  // namespace quorrel
