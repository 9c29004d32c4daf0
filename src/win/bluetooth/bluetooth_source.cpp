#include "win/bluetooth/bluetooth_source.h"

#include <objbase.h>

#include "core/devices/bluetooth_scan.h"
#include "win/bluetooth/winrt_bluetooth_os.h"

namespace quorrel::win {

std::optional<std::vector<DeviceReading>> BluetoothSource::scan() {
  // The Runtime needs the thread in the multithreaded apartment; joining again is harmless, and
  // the thread is never taken out of it.
  static_cast<void>(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
  WinBluetoothOs os(factories_);
  auto readings = scan_bluetooth(os);
  if (readings && earbuds_) earbuds_->after_scan(os, *readings);
  return readings;
}

std::unique_ptr<DeviceSource> make_bluetooth_source(std::shared_ptr<SharedState> shared) {
  if (!shared) return std::make_unique<BluetoothSource>();
  auto earbuds = std::make_unique<EarbudsListener>(
      [shared] {
        return shared->with_lock([](const SharedData& data) {
          return EarbudsWish{data.earbud_broadcasts, data.window_shown};
        });
      },
      [shared](bool paired) {
        shared->with_lock([&](SharedData& data) { data.earbuds_paired = paired; });
      });
  return std::make_unique<BluetoothSource>(std::move(earbuds));
}

}  // namespace quorrel::win
