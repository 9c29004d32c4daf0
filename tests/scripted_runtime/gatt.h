#pragma once
// The scripted GATT classes behind a battery read: the services and characteristics lookups
// and their results, the service, the characteristic, the read result and its buffer.

#include <vector>

#include "device_script_ref.h"
#include "object.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::scripted {

namespace abi = win::abi;

// A Bluetooth SIG number on the base UUID, written out here rather than taken from the
// program, so that a wrong UUID there is caught.
constexpr GUID sig_uuid(std::uint16_t short_id) {
  return {short_id, 0x0000, 0x1000, {0x80, 0x00, 0x00, 0x80, 0x5f, 0x9b, 0x34, 0xfb}};
}
inline constexpr GUID kBatteryServiceUuid = sig_uuid(0x180F);
inline constexpr GUID kBatteryLevelUuid = sig_uuid(0x2A19);

// BluetoothCacheMode.Uncached.
inline constexpr INT32 kUncached = 1;

// How a DataReader knows a buffer for one of ours.
struct IScriptedBytes : IInspectable {
  static constexpr GUID kIid = {
      0x6a1c93d2, 0x47f0, 0x4c5e, {0x9b, 0x1e, 0x2d, 0x70, 0x58, 0xa4, 0xc3, 0x11}};
  virtual const std::vector<std::uint8_t>& bytes() = 0;
};

// GetGattServicesForUuidWithCacheModeAsync on a Low Energy device.
HRESULT find_battery_services(const DeviceRef& device, GUID uuid, INT32 cache_mode,
                              abi::IAsyncOperation<abi::IGattDeviceServicesResult>** operation);

}  // namespace quorrel::scripted
