#pragma once
// The device source over the user's real Bluetooth devices.

#include <memory>

#include "core/device.h"

namespace quorrel::win {

// Holds nothing between scans; scan runs on the monitor thread only.
class BluetoothSource final : public DeviceSource {
 public:
  std::optional<std::vector<DeviceReading>> scan() override;
};

std::unique_ptr<DeviceSource> make_bluetooth_source();

}  // namespace quorrel::win
