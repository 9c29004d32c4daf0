#pragma once
// The device source over the user's real Bluetooth devices.

#include <memory>

#include "core/devices/device.h"
#include "core/devices/shared_state.h"
#include "win/bluetooth/earbuds_listener.h"
#include "win/runtime/winrt_factories.h"

namespace quorrel::win {

// Keeps nothing of a scan for the next but the Runtime's class factories: looking a class up
// again for every scan costs Wine 8 one registry handle each time, which it never closes. scan
// runs on the monitor thread only.
class BluetoothSource final : public DeviceSource {
 public:
  explicit BluetoothSource(std::unique_ptr<EarbudsListener> earbuds = nullptr)
      : earbuds_(std::move(earbuds)) {}
  std::optional<std::vector<DeviceReading>> scan() override;

 private:
  RuntimeFactories factories_;
  std::unique_ptr<EarbudsListener> earbuds_;
};

// `shared` carries the earbuds option and whether the window shows, and takes back whether
// Apple earbuds are paired; without it, no broadcast is listened to.
std::unique_ptr<DeviceSource> make_bluetooth_source(std::shared_ptr<SharedState> shared = nullptr);

}  // namespace quorrel::win
