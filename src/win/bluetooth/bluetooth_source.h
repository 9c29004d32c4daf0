#pragma once
// The device source over the user's real Bluetooth devices.

#include <memory>

#include "core/devices/device.h"
#include "win/runtime/winrt_factories.h"

namespace quorrel::win {

// Keeps nothing of a scan for the next but the Runtime's class factories: looking a class up
// again for every scan costs Wine 8 one registry handle each time, which it never closes. scan
// runs on the monitor thread only.
class BluetoothSource final : public DeviceSource {
 public:
  std::optional<std::vector<DeviceReading>> scan() override;

 private:
  RuntimeFactories factories_;
};

std::unique_ptr<DeviceSource> make_bluetooth_source();

}  // namespace quorrel::win
