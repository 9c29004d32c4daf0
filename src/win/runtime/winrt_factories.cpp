/*
 * Turns class names into activation factories and GATT UUIDs, asking the runtime when a slot is
 * empty and answering from that slot afterwards. Each public method pairs one slot with one class
 * name and hands both to a helper: factory keeps the interface pointer itself, static_uuid keeps
 * only the GUID read through it. The slots are filled without locking, so calls must not overlap.
 */
#include "win/runtime/winrt_factories.h"

#include "win/runtime/winrt_activation.h"

namespace quorrel::win {

namespace {

constexpr std::u16string_view kLeDeviceClass = u"Windows.Devices.Bluetooth.BluetoothLEDevice";
constexpr std::u16string_view kClassicDeviceClass = u"Windows.Devices.Bluetooth.BluetoothDevice";
constexpr std::u16string_view kDeviceInformationClass =
    u"Windows.Devices.Enumeration.DeviceInformation";
constexpr std::u16string_view kGattServiceUuidsClass =
    u"Windows.Devices.Bluetooth.GenericAttributeProfile.GattServiceUuids";
constexpr std::u16string_view kGattCharacteristicUuidsClass =
    u"Windows.Devices.Bluetooth.GenericAttributeProfile.GattCharacteristicUuids";
constexpr std::u16string_view kDataReaderClass = u"Windows.Storage.Streams.DataReader";

// The pointer returned is borrowed: the slot holds the reference, so a caller must not release it
// or use it after the RuntimeFactories object is gone.
template <class I>
I* factory(ComPtr<I>& slot, std::u16string_view class_name) {
  if (!slot) slot = activation_factory<I>(class_name);
  return slot.get();
}

template <class I, class Get>
std::optional<GUID> static_uuid(std::optional<GUID>& slot, std::u16string_view class_name,
                                Get get) {
  if (!slot) {
    const auto statics = activation_factory<I>(class_name);
    GUID uuid{};
    // The slot is set only when both the activation and the getter succeed, so a failed read never
    // caches the zeroed GUID.
    if (statics && SUCCEEDED(get(*statics.get(), &uuid))) slot = uuid;
  }
  return slot;
}

}  // namespace

abi::IBluetoothLEDeviceStatics* RuntimeFactories::le_device() {
  return factory(le_device_, kLeDeviceClass);
}

// Same runtime class as le_device but another interface of it, hence a slot of its own: one can be
// empty while the other is filled.
abi::IBluetoothLEDeviceStatics2* RuntimeFactories::le_device_selectors() {
  return factory(le_device_selectors_, kLeDeviceClass);
}

abi::IBluetoothDeviceStatics* RuntimeFactories::classic_device() {
  return factory(classic_device_, kClassicDeviceClass);
}

abi::IBluetoothDeviceStatics2* RuntimeFactories::classic_device_selectors() {
  return factory(classic_device_selectors_, kClassicDeviceClass);
}

abi::IDeviceInformationStatics* RuntimeFactories::device_information() {
  return factory(device_information_, kDeviceInformationClass);
}

abi::IDataReaderStatics* RuntimeFactories::data_reader() {
  return factory(data_reader_, kDataReaderClass);
}

std::optional<GUID> RuntimeFactories::battery_service_uuid() {
  return static_uuid<abi::IGattServiceUuidsStatics>(
      battery_service_uuid_, kGattServiceUuidsClass,
      [](abi::IGattServiceUuidsStatics& statics, GUID* uuid) { return statics.get_Battery(uuid); });
}

std::optional<GUID> RuntimeFactories::battery_level_uuid() {
  return static_uuid<abi::IGattCharacteristicUuidsStatics>(
      battery_level_uuid_, kGattCharacteristicUuidsClass,
      [](abi::IGattCharacteristicUuidsStatics& statics, GUID* uuid) {
        return statics.get_BatteryLevel(uuid);
      });
}

}  // namespace quorrel::win
