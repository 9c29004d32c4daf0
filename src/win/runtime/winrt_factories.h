#pragma once
// The Windows Runtime class factories and GATT UUIDs the Bluetooth scan uses, looked up when
// first needed and kept for as long as their owner lives. Used from the monitor thread only.

#include <optional>

#include "win/bluetooth/winrt_bluetooth_abi.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

class RuntimeFactories {
 public:
  // Each is empty while its class cannot be activated; the next call tries again.
  abi::IBluetoothLEDeviceStatics* le_device();
  abi::IBluetoothLEDeviceStatics2* le_device_selectors();
  abi::IBluetoothDeviceStatics* classic_device();
  abi::IBluetoothDeviceStatics2* classic_device_selectors();
  abi::IDeviceInformationStatics* device_information();
  abi::IDataReaderStatics* data_reader();
  std::optional<GUID> battery_service_uuid();
  std::optional<GUID> battery_level_uuid();

 private:
  ComPtr<abi::IBluetoothLEDeviceStatics> le_device_;
  ComPtr<abi::IBluetoothLEDeviceStatics2> le_device_selectors_;
  ComPtr<abi::IBluetoothDeviceStatics> classic_device_;
  ComPtr<abi::IBluetoothDeviceStatics2> classic_device_selectors_;
  ComPtr<abi::IDeviceInformationStatics> device_information_;
  ComPtr<abi::IDataReaderStatics> data_reader_;
  std::optional<GUID> battery_service_uuid_;
  std::optional<GUID> battery_level_uuid_;
};

}  // namespace quorrel::win
