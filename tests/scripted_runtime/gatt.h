#pragma once
// The scripted GATT classes behind a battery read: the services and characteristics lookups
// and their results, the service, the characteristic, the read result and its buffer.

#include <vector>

#include "device_script_ref.h"
#include "object.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::scripted {

namespace abi = win::abi;

// The Bluetooth SIG's Battery Service and Battery Level characteristic on the base UUID.
inline constexpr GUID kBatteryServiceUuid = {
    0x0000180f, 0x0000, 0x1000, {0x80, 0x00, 0x00, 0x80, 0x5f, 0x9b, 0x34, 0xfb}};
inline constexpr GUID kBatteryLevelUuid = {
    0x00002a19, 0x0000, 0x1000, {0x80, 0x00, 0x00, 0x80, 0x5f, 0x9b, 0x34, 0xfb}};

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
