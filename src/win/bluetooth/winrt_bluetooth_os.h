#pragma once
// The operating-system side of one Bluetooth scan on Windows: the configuration manager for the
// battery map, and the Windows Runtime for the paired devices. An instance lives for one scan;
// the class factories it uses belong to its caller and outlive it.

#include <optional>

#include "core/devices/bluetooth_os.h"
#include "win/runtime/winrt_factories.h"
#include "win/runtime/winrt_string.h"

namespace quorrel::win {

class WinBluetoothOs final : public BluetoothOs {
 public:
  explicit WinBluetoothOs(RuntimeFactories& factories) : factories_(factories) {}

  std::optional<std::uint32_t> device_id_list_size(const char16_t* enumerator) override;
  std::optional<std::u16string> device_id_list(const char16_t* enumerator,
                                               std::uint32_t length) override;
  std::optional<std::uint32_t> locate_dev_node(const char16_t* instance_id) override;
  std::optional<DevNodeProperty> battery_property(std::uint32_t dev_inst) override;
  std::optional<DeviceIds> device_ids(std::uint32_t dev_inst) override;

  std::optional<std::vector<std::u16string>> paired_device_ids(BluetoothRadio radio) override;
  std::unique_ptr<LeDeviceOs> open_le_device(std::u16string_view id) override;
  std::unique_ptr<ClassicDeviceOs> open_classic_device(std::u16string_view id) override;

 private:
  std::optional<HString> device_selector(BluetoothRadio radio);

  RuntimeFactories& factories_;
};

}  // namespace quorrel::win
