#pragma once
// The operating-system facilities a Bluetooth scan uses, one method per call (or per tightly bound
// pair of calls), so that the scan's rules live in portable code and can be driven by a script.
// Every method that can fail returns an empty optional (or a null device) on failure; an
// asynchronous call that fails, is cancelled or yields no object counts as failed.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/battery_gatt.h"

namespace quorrel {

// GattCommunicationStatus.Success; any other status is a failed step.
inline constexpr std::int32_t kGattSuccess = 0;
// BluetoothConnectionStatus.Connected.
inline constexpr std::int32_t kConnectionConnected = 1;
// DEVPROP_TYPE_BYTE.
inline constexpr std::uint32_t kDevPropTypeByte = 3;

// A GATT services or characteristics lookup: its status and, only under kGattSuccess, how many
// objects it found. The device keeps the first one for the next step.
struct GattLookup {
  std::int32_t status = kGattSuccess;
  std::uint32_t count = 0;
};

// A GATT value read: its status and, only under kGattSuccess, the value's length in bytes.
struct GattValue {
  std::int32_t status = kGattSuccess;
  std::uint32_t length = 0;
};

// The battery property of a device node as the configuration manager wrote it into a 4-byte
// buffer that was cleared beforehand.
struct DevNodeProperty {
  std::uint32_t type = 0;
  std::uint32_t size = 0;  // bytes written
  std::array<std::uint8_t, 4> bytes{};
};

// The Device ID record's vendor and product id Windows keeps on a Bluetooth device node.
struct DeviceIds {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;
};

// What a Battery Service instance gave beyond its level, each value read on its own: absent
// when the characteristic or descriptor is missing or its read failed. The values are the
// bytes the device sent; the presentation format comes from the Runtime already parsed.
struct BatteryServiceValues {
  std::optional<std::uint8_t> level;  // 0x2A19's first byte (only for the services after the first)
  std::optional<PresentationFormat> format;
  std::optional<std::vector<std::uint8_t>> level_status;     // 0x2BED
  std::optional<std::vector<std::uint8_t>> critical_status;  // 0x2BE9
  std::optional<std::vector<std::uint8_t>> time_status;      // 0x2BEE
  std::optional<std::vector<std::uint8_t>> power_state;      // 0x2A1A
};

// A paired Low Energy device opened for one scan.
class LeDeviceOs {
 public:
  virtual ~LeDeviceOs() = default;
  virtual std::optional<std::uint64_t> bluetooth_address() = 0;
  virtual std::optional<std::int32_t> connection_status() = 0;
  virtual std::optional<std::u16string> name() = 0;
  // Appearance.RawValue.
  virtual std::optional<std::uint16_t> appearance() = 0;

  // The GATT battery read, step by step; all calls are uncached.
  // GetGattServicesForUuidAsync(Battery Service).
  virtual std::optional<GattLookup> find_battery_services() = 0;
  // GetCharacteristicsForUuidAsync(Battery Level) on the first service found.
  virtual std::optional<GattLookup> find_battery_level_characteristics() = 0;
  // ReadValueAsync on the first characteristic found.
  virtual std::optional<GattValue> read_battery_level_value() = 0;
  // DataReader.FromBuffer(value).ReadByte.
  virtual std::optional<std::uint8_t> read_first_value_byte() = 0;
  // IClosable.Close on the service; its result does not matter.
  virtual void close_battery_service() = 0;

  // The rest of the first service, read before it is closed: the Battery Level
  // characteristic's presentation format and the service's status characteristics.
  virtual BatteryServiceValues read_first_service_values() { return {}; }
  // Service `index` (1 to the lookup's count - 1) of the same lookup, whole, closed afterwards;
  // nothing when it cannot be read at all.
  virtual std::optional<BatteryServiceValues> read_battery_service(std::uint32_t index) {
    (void)index;
    return std::nullopt;
  }
};

// A paired classic device opened for one scan.
class ClassicDeviceOs {
 public:
  virtual ~ClassicDeviceOs() = default;
  virtual std::optional<std::uint64_t> bluetooth_address() = 0;
  virtual std::optional<std::int32_t> connection_status() = 0;
  virtual std::optional<std::u16string> name() = 0;
  // ClassOfDevice.RawValue.
  virtual std::optional<std::uint32_t> class_of_device() = 0;
};

enum class BluetoothRadio : std::uint8_t { low_energy, classic };

class BluetoothOs {
 public:
  virtual ~BluetoothOs() = default;

  // Configuration manager; `enumerator` and `instance_id` are NUL-terminated.
  // CM_Get_Device_ID_List_SizeW for the present nodes of the enumerator, in UTF-16 units.
  virtual std::optional<std::uint32_t> device_id_list_size(const char16_t* enumerator) = 0;
  // CM_Get_Device_ID_ListW into a buffer of exactly `length` units; fails when the list no
  // longer fits.
  virtual std::optional<std::u16string> device_id_list(const char16_t* enumerator,
                                                       std::uint32_t length) = 0;
  // CM_Locate_DevNodeW: the DEVINST.
  virtual std::optional<std::uint32_t> locate_dev_node(const char16_t* instance_id) = 0;
  // CM_Get_DevNode_PropertyW with the battery-level key.
  virtual std::optional<DevNodeProperty> battery_property(std::uint32_t dev_inst) = 0;
  // CM_Get_DevNode_PropertyW with the vendor and product id keys; nothing unless both are there.
  // Only earbuds' broadcasts need them, so a source that has none need not say.
  virtual std::optional<DeviceIds> device_ids(std::uint32_t /*dev_inst*/) { return std::nullopt; }

  // GetDeviceSelectorFromPairingState(true) of the radio's device class, then
  // DeviceInformation.FindAllAsync with it: the Id of every element in collection order, or
  // nothing when any of that fails.
  virtual std::optional<std::vector<std::u16string>> paired_device_ids(BluetoothRadio radio) = 0;
  // FromIdAsync; null when it fails or yields no device.
  virtual std::unique_ptr<LeDeviceOs> open_le_device(std::u16string_view id) = 0;
  virtual std::unique_ptr<ClassicDeviceOs> open_classic_device(std::u16string_view id) = 0;
};

}  // namespace quorrel
