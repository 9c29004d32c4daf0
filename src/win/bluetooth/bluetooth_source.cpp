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
  return scan_bluetooth(os);
}

std::unique_ptr<DeviceSource> make_bluetooth_source() {
  return std::make_unique<BluetoothSource>();
}

}  // namespace quorrel::win
