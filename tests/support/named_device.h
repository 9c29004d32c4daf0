#pragma once
// A device of the table whose id is also its name, as the tray tests write their cases.

#include <string>
#include <utility>

#include "core/device.h"

namespace quorrel::testing {

inline Device device(std::string id, bool connected, BatteryState battery) {
  Device d;
  d.id = id;
  d.name = std::move(id);
  d.connected = connected;
  d.battery = battery;
  return d;
}

}  // namespace quorrel::testing
