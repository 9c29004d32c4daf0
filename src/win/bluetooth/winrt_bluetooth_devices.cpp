#include "win/bluetooth/winrt_bluetooth_devices.h"

#include "win/runtime/winrt_async.h"
#include "win/runtime/winrt_string.h"

namespace quorrel::win {

namespace {

template <class T, class Get>
std::optional<T> read_value(Get get) {
  T value{};
  if (FAILED(get(&value))) return std::nullopt;
  return value;
}

template <class Get>
std::optional<std::u16string> read_string(Get get) {
  HString text;
  if (FAILED(get(text.put()))) return std::nullopt;
  return std::u16string(text.view());
}

// The status of a GATT lookup and, when it succeeded, how many objects it found, keeping the
// first one.
template <class Result, class Element, class List>
std::optional<GattLookup> first_found(Result& result, List list, ComPtr<Element>& first) {
  GattLookup lookup;
  if (FAILED(result.get_Status(&lookup.status))) return std::nullopt;
  if (lookup.status != kGattSuccess) return lookup;
  ComPtr<abi::IVectorView<Element>> items;
  if (FAILED(list(result, items.put())) || !items || FAILED(items->get_Size(&lookup.count))) {
    return std::nullopt;
  }
  if (lookup.count > 0 && (FAILED(items->GetAt(0, first.put())) || !first)) return std::nullopt;
  return lookup;
}

}  // namespace

std::optional<std::uint64_t> WinLeDevice::bluetooth_address() {
  return read_value<UINT64>([&](UINT64* v) { return device_->get_BluetoothAddress(v); });
}

std::optional<std::int32_t> WinLeDevice::connection_status() {
  return read_value<INT32>([&](INT32* v) { return device_->get_ConnectionStatus(v); });
}

std::optional<std::u16string> WinLeDevice::name() {
  return read_string([&](HSTRING* v) { return device_->get_Name(v); });
}

std::optional<std::uint16_t> WinLeDevice::appearance() {
  const auto device2 = device_.as<abi::IBluetoothLEDevice2>();
  ComPtr<abi::IBluetoothLEAppearance> appearance;
  if (!device2 || FAILED(device2->get_Appearance(appearance.put())) || !appearance) {
    return std::nullopt;
  }
  return read_value<UINT16>([&](UINT16* v) { return appearance->get_RawValue(v); });
}

std::optional<GattLookup> WinLeDevice::find_battery_services() {
  const auto uuid = factories_.battery_service_uuid();
  const auto device3 = device_.as<abi::IBluetoothLEDevice3>();
  if (!uuid || !device3) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattDeviceServicesResult>> operation;
  const auto result = await_result(
      device3->GetGattServicesForUuidWithCacheModeAsync(*uuid, abi::kUncached, operation.put()),
      operation);
  if (!result) return std::nullopt;
  return first_found(
      *result.get(),
      [](abi::IGattDeviceServicesResult& r, abi::IVectorView<abi::IGattDeviceService>** v) {
        return r.get_Services(v);
      },
      service_);
}

std::optional<GattLookup> WinLeDevice::find_battery_level_characteristics() {
  const auto uuid = factories_.battery_level_uuid();
  const auto service3 = service_.as<abi::IGattDeviceService3>();
  if (!uuid || !service3) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattCharacteristicsResult>> operation;
  const auto result = await_result(
      service3->GetCharacteristicsForUuidWithCacheModeAsync(*uuid, abi::kUncached, operation.put()),
      operation);
  if (!result) return std::nullopt;
  return first_found(
      *result.get(),
      [](abi::IGattCharacteristicsResult& r, abi::IVectorView<abi::IGattCharacteristic>** v) {
        return r.get_Characteristics(v);
      },
      characteristic_);
}

std::optional<GattValue> WinLeDevice::read_battery_level_value() {
  if (!characteristic_) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattReadResult>> operation;
  const auto result = await_result(
      characteristic_->ReadValueWithCacheModeAsync(abi::kUncached, operation.put()), operation);
  GattValue value;
  if (!result || FAILED(result->get_Status(&value.status))) return std::nullopt;
  if (value.status != kGattSuccess) return value;
  if (FAILED(result->get_Value(value_.put())) || !value_ ||
      FAILED(value_->get_Length(&value.length))) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint8_t> WinLeDevice::read_first_value_byte() {
  auto* statics = factories_.data_reader();
  ComPtr<abi::IDataReader> reader;
  if (statics == nullptr || !value_ || FAILED(statics->FromBuffer(value_.get(), reader.put())) ||
      !reader) {
    return std::nullopt;
  }
  return read_value<BYTE>([&](BYTE* v) { return reader->ReadByte(v); });
}

void WinLeDevice::close_battery_service() {
  if (const auto closable = service_.as<abi::IClosable>()) closable->Close();
}

std::optional<std::uint64_t> WinClassicDevice::bluetooth_address() {
  return read_value<UINT64>([&](UINT64* v) { return device_->get_BluetoothAddress(v); });
}

std::optional<std::int32_t> WinClassicDevice::connection_status() {
  return read_value<INT32>([&](INT32* v) { return device_->get_ConnectionStatus(v); });
}

std::optional<std::u16string> WinClassicDevice::name() {
  return read_string([&](HSTRING* v) { return device_->get_Name(v); });
}

std::optional<std::uint32_t> WinClassicDevice::class_of_device() {
  ComPtr<abi::IBluetoothClassOfDevice> class_of_device;
  if (FAILED(device_->get_ClassOfDevice(class_of_device.put())) || !class_of_device) {
    return std::nullopt;
  }
  return read_value<UINT32>([&](UINT32* v) { return class_of_device->get_RawValue(v); });
}

}  // namespace quorrel::win
