#pragma once
// Devices of the table as the tests write their cases.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/devices/device.h"

namespace quorrel::testing {

// Its id is also its name, as the tray tests write theirs.
inline Device device(std::string id, bool connected, BatteryState battery) {
  Device d;
  d.id = id;
  d.name = std::move(id);
  d.connected = connected;
  d.battery = battery;
  return d;
}

inline Device device(std::string id, std::string name, DeviceKind kind, bool connected,
                     BatteryState battery, std::optional<std::uint8_t> last_level = std::nullopt,
                     std::uint64_t last_seen = 0, bool le = false) {
  Device d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.kind = kind;
  d.connected = connected;
  d.battery = battery;
  d.last_level = last_level;
  d.last_seen = last_seen;
  d.le = le;
  return d;
}

}  // namespace quorrel::testing
