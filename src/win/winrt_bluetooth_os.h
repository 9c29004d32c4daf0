#pragma once
// The operating-system side of one Bluetooth scan on Windows: the configuration manager for the
// battery map, and the Windows Runtime for the paired devices. An instance lives for one scan;
// the class factories and GATT UUIDs it looks up are fetched when first needed and released
// with it.

#include <optional>

#include "core/bluetooth_os.h"
#include "win/com_ptr.h"
#include "win/winrt_string.h"
#include "win/winrt_bluetooth_abi.h"

namespace quorrel::win {

class WinBluetoothOs final : public BluetoothOs {
 public:
  std::optional<std::uint32_t> device_id_list_size(const char16_t* enumerator) override;
  std::optional<std::u16string> device_id_list(const char16_t* enumerator,
                                               std::uint32_t length) override;
  std::optional<std::uint32_t> locate_dev_node(const char16_t* instance_id) override;
  std::optional<DevNodeProperty> battery_property(std::uint32_t dev_inst) override;

  std::optional<std::vector<std::u16string>> paired_device_ids(BluetoothRadio radio) override;
  std::unique_ptr<LeDeviceOs> open_le_device(std::u16string_view id) override;
  std::unique_ptr<ClassicDeviceOs> open_classic_device(std::u16string_view id) override;

  // For the GATT battery read of the devices opened here.
  std::optional<GUID> battery_service_uuid();
  std::optional<GUID> battery_level_uuid();
  abi::IDataReaderStatics* data_reader_statics();

 private:
  std::optional<HString> device_selector(BluetoothRadio radio);

  ComPtr<abi::IBluetoothLEDeviceStatics> le_statics_;
  ComPtr<abi::IBluetoothLEDeviceStatics2> le_statics2_;
  ComPtr<abi::IBluetoothDeviceStatics> classic_statics_;
  ComPtr<abi::IBluetoothDeviceStatics2> classic_statics2_;
  ComPtr<abi::IDeviceInformationStatics> device_information_statics_;
  ComPtr<abi::IDataReaderStatics> data_reader_statics_;
  std::optional<GUID> battery_service_uuid_;
  std::optional<GUID> battery_level_uuid_;
};

}  // namespace quorrel::win
