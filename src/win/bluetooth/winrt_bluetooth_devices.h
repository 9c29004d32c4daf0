#pragma once
// One opened Bluetooth device of either kind, read through the Windows Runtime.

#include "core/devices/bluetooth_os.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"
#include "win/runtime/winrt_factories.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

class WinLeDevice final : public LeDeviceOs {
 public:
  WinLeDevice(ComPtr<abi::IBluetoothLEDevice> device, RuntimeFactories& factories)
      : device_(std::move(device)), factories_(factories) {}

  std::optional<std::uint64_t> bluetooth_address() override;
  std::optional<std::int32_t> connection_status() override;
  std::optional<std::u16string> name() override;
  std::optional<std::uint16_t> appearance() override;

  std::optional<GattLookup> find_battery_services() override;
  std::optional<GattLookup> find_battery_level_characteristics() override;
  std::optional<GattValue> read_battery_level_value() override;
  std::optional<std::uint8_t> read_first_value_byte() override;
  void close_battery_service() override;
  BatteryServiceValues read_first_service_values() override;
  std::optional<BatteryServiceValues> read_battery_service(std::uint32_t index) override;

 private:
  // The value of a characteristic read from the device, its bytes copied out.
  std::optional<std::vector<std::uint8_t>> read_bytes(abi::IGattCharacteristic& characteristic);
  // Every characteristic of the service, uncached, each of ours read once; the Battery Level
  // characteristic only when `with_level`.
  std::optional<BatteryServiceValues> read_service(abi::IGattDeviceService& service,
                                                   bool with_level);

  ComPtr<abi::IBluetoothLEDevice> device_;
  RuntimeFactories& factories_;
  // What the GATT read found so far.
  ComPtr<abi::IVectorView<abi::IGattDeviceService>> services_;
  ComPtr<abi::IGattDeviceService> service_;
  ComPtr<abi::IGattCharacteristic> characteristic_;
  ComPtr<abi::IBuffer> value_;
};

class WinClassicDevice final : public ClassicDeviceOs {
 public:
  explicit WinClassicDevice(ComPtr<abi::IBluetoothDevice> device) : device_(std::move(device)) {}

  std::optional<std::uint64_t> bluetooth_address() override;
  std::optional<std::int32_t> connection_status() override;
  std::optional<std::u16string> name() override;
  std::optional<std::uint32_t> class_of_device() override;

 private:
  ComPtr<abi::IBluetoothDevice> device_;
};

}  // namespace quorrel::win
