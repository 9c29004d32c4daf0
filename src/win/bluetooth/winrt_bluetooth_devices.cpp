/*
 * Reads one opened device, turning failed Runtime calls into empty optionals. For an LE device the
 * battery level is read in steps that share state: finding the services keeps the list and its
 * first service, finding the characteristics keeps the first of those, reading the value keeps its
 * buffer, and the first byte is taken from that buffer. Each step needs what the one before it
 * kept. The fuller battery values take another route, walking every characteristic of a service
 * and copying out the ones recognised by UUID. A classic device offers only plain property reads.
 */
#include "win/bluetooth/winrt_bluetooth_devices.h"

#include <algorithm>

#include "win/bluetooth/gatt_uuids.h"
#include "win/runtime/winrt_async.h"
#include "win/runtime/winrt_string.h"

namespace quorrel::win {

namespace {

// Runs a getter that writes through a pointer. T is given explicitly as the ABI type the getter
// expects, and the optional then converts to the type the caller returns.
template <class T, class Get>
std::optional<T> read_value(Get get) {
  T value{};
  if (FAILED(get(&value))) return std::nullopt;
  return value;
}

// Copies the text out, because the view points into the HString, which is released on return. An
// empty string is a successful read and differs from nullopt.
template <class Get>
std::optional<std::u16string> read_string(Get get) {
  HString text;
  if (FAILED(get(text.put()))) return std::nullopt;
  return std::u16string(text.view());
}

// The status of a GATT lookup and, when it succeeded, how many objects it found, keeping the
// list and its first object.
template <class Result, class Element, class List>
std::optional<GattLookup> first_found(Result& result, List list, ComPtr<Element>& first,
                                      ComPtr<abi::IVectorView<Element>>& items) {
  GattLookup lookup;
  // A status that cannot be read gives nullopt, whereas a readable status other than success is
  // returned, so callers can tell a failed call from a device's refusal.
  if (FAILED(result.get_Status(&lookup.status))) return std::nullopt;
  if (lookup.status != kGattSuccess) return lookup;
  // The list getter comes in as a callable because the two result types name it differently,
  // get_Services and get_Characteristics.
  if (FAILED(list(result, items.put())) || !items || FAILED(items->get_Size(&lookup.count))) {
    return std::nullopt;
  }
  // Zero objects is a valid answer: GetAt(0) is skipped, as it would fail on an empty list, and
  // the lookup goes back with count 0. With a count of 2, only element 0 is fetched here.
  if (lookup.count > 0 && (FAILED(items->GetAt(0, first.put())) || !first)) return std::nullopt;
  return lookup;
}

// The characteristic's first presentation format; a characteristic may have several (an
// aggregate format), of which the first names the battery as well as any.
std::optional<PresentationFormat> presentation_format(abi::IGattCharacteristic& characteristic) {
  ComPtr<abi::IVectorView<abi::IGattPresentationFormat>> formats;
  UINT32 count = 0;
  if (FAILED(characteristic.get_PresentationFormats(formats.put())) || !formats ||
      FAILED(formats->get_Size(&count)) || count == 0) {
    return std::nullopt;
  }
  ComPtr<abi::IGattPresentationFormat> first;
  if (FAILED(formats->GetAt(0, first.put())) || !first) return std::nullopt;
  BYTE format_type = 0;
  // Read at the ABI's 32-bit width and narrowed at the end, where both 255 and -1 become -1.
  INT32 exponent = 0;
  UINT16 unit = 0;
  BYTE name_space = 0;
  UINT16 description = 0;
  // All five fields or none: one failed getter discards the format, so no default zero can pass
  // for a value read from the descriptor.
  if (FAILED(first->get_FormatType(&format_type)) || FAILED(first->get_Exponent(&exponent)) ||
      FAILED(first->get_Unit(&unit)) || FAILED(first->get_Namespace(&name_space)) ||
      FAILED(first->get_Description(&description))) {
    return std::nullopt;
  }
  // The descriptor's exponent is one signed byte; the Runtime widens it.
  return PresentationFormat{format_type, static_cast<std::int8_t>(exponent), unit, name_space,
                            description};
}

// Longer than any Battery Service value; a value beyond it is cut, and its parser sees the
// fields it needs.
constexpr UINT32 kMaxValueBytes = 32;

// Ends the use of the service now rather than when the last reference goes. Failures are ignored,
// and the caller's pointer remains set.
void close(abi::IGattDeviceService& service) {
  ComPtr<abi::IClosable> closable;
  if (SUCCEEDED(service.QueryInterface(iid_of<abi::IClosable>, closable.put_void())) && closable) {
    closable->Close();
  }
}

}  // namespace

// Uses device_ without a null check; open_le_device constructs this object only after it has
// obtained a device.
std::optional<std::uint64_t> WinLeDevice::bluetooth_address() {
  return read_value<UINT64>([&](UINT64* v) { return device_->get_BluetoothAddress(v); });
}

std::optional<std::int32_t> WinLeDevice::connection_status() {
  return read_value<INT32>([&](INT32* v) { return device_->get_ConnectionStatus(v); });
}

std::optional<std::u16string> WinLeDevice::name() {
  return read_string([&](HSTRING* v) { return device_->get_Name(v); });
}

// The appearance sits on a second interface and is an object of its own, so the query, the getter
// and the null check must all pass before its raw value is read.
std::optional<std::uint16_t> WinLeDevice::appearance() {
  const auto device2 = device_.as<abi::IBluetoothLEDevice2>();
  ComPtr<abi::IBluetoothLEAppearance> appearance;
  if (!device2 || FAILED(device2->get_Appearance(appearance.put())) || !appearance) {
    return std::nullopt;
  }
  return read_value<UINT16>([&](UINT16* v) { return appearance->get_RawValue(v); });
}

// Uncached, so the answer comes from the device and not from the system's cache. Besides the first
// service it keeps the whole list, which read_battery_service later indexes.
std::optional<GattLookup> WinLeDevice::find_battery_services() {
  const auto uuid = factories_.battery_service_uuid();
  const auto device3 = device_.as<abi::IBluetoothLEDevice3>();
  if (!uuid || !device3) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattDeviceServicesResult>> operation;
  // The call inside the first argument starts the lookup and fills operation; await_result gets
  // the call's HRESULT together with that operation.
  const auto result = await_result(
      device3->GetGattServicesForUuidWithCacheModeAsync(*uuid, abi::kUncached, operation.put()),
      operation);
  if (!result) return std::nullopt;
  return first_found(
      *result.get(),
      [](abi::IGattDeviceServicesResult& r, abi::IVectorView<abi::IGattDeviceService>** v) {
        return r.get_Services(v);
      },
      service_, services_);
}

// Works on the service kept by find_battery_services, so that call has to come first.
std::optional<GattLookup> WinLeDevice::find_battery_level_characteristics() {
  const auto uuid = factories_.battery_level_uuid();
  const auto service3 = service_.as<abi::IGattDeviceService3>();
  if (!uuid || !service3) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattCharacteristicsResult>> operation;
  const auto result = await_result(
      service3->GetCharacteristicsForUuidWithCacheModeAsync(*uuid, abi::kUncached, operation.put()),
      operation);
  if (!result) return std::nullopt;
  // Local, unlike services_, since later steps use only the first characteristic.
  ComPtr<abi::IVectorView<abi::IGattCharacteristic>> characteristics;
  return first_found(
      *result.get(),
      [](abi::IGattCharacteristicsResult& r, abi::IVectorView<abi::IGattCharacteristic>** v) {
        return r.get_Characteristics(v);
      },
      characteristic_, characteristics);
}

std::optional<GattValue> WinLeDevice::read_battery_level_value() {
  if (!characteristic_) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IGattReadResult>> operation;
  const auto result = await_result(
      characteristic_->ReadValueWithCacheModeAsync(abi::kUncached, operation.put()), operation);
  GattValue value;
  if (!result || FAILED(result->get_Status(&value.status))) return std::nullopt;
  // The failing status is passed on for the caller to inspect, and value_ is left untouched.
  if (value.status != kGattSuccess) return value;
  // The buffer is kept in value_ so that read_first_value_byte can read it without another
  // exchange with the device.
  if (FAILED(result->get_Value(value_.put())) || !value_ ||
      FAILED(value_->get_Length(&value.length))) {
    return std::nullopt;
  }
  return value;
}

// Makes a new reader on every call, so repeated calls return the same first byte. If there is no
// byte to read, ReadByte fails and the result is nullopt.
std::optional<std::uint8_t> WinLeDevice::read_first_value_byte() {
  auto* statics = factories_.data_reader();
  ComPtr<abi::IDataReader> reader;
  if (statics == nullptr || !value_ || FAILED(statics->FromBuffer(value_.get(), reader.put())) ||
      !reader) {
    return std::nullopt;
  }
  return read_value<BYTE>([&](BYTE* v) { return reader->ReadByte(v); });
}

// Leaves service_ set, so read_first_service_values belongs before this call: it still reads
// through that service.
void WinLeDevice::close_battery_service() {
  if (const auto closable = service_.as<abi::IClosable>()) closable->Close();
}

std::optional<std::vector<std::uint8_t>> WinLeDevice::read_bytes(
    abi::IGattCharacteristic& characteristic) {
  ComPtr<abi::IAsyncOperation<abi::IGattReadResult>> operation;
  const auto result = await_result(
      characteristic.ReadValueWithCacheModeAsync(abi::kUncached, operation.put()), operation);
  INT32 status = 0;
  // Folds every failure into nullopt, including a status other than success, because callers here
  // only need the bytes.
  if (!result || FAILED(result->get_Status(&status)) || status != kGattSuccess) {
    return std::nullopt;
  }
  ComPtr<abi::IBuffer> value;
  UINT32 length = 0;
  auto* statics = factories_.data_reader();
  ComPtr<abi::IDataReader> reader;
  if (FAILED(result->get_Value(value.put())) || !value || FAILED(value->get_Length(&length)) ||
      statics == nullptr || FAILED(statics->FromBuffer(value.get(), reader.put())) || !reader) {
    return std::nullopt;
  }
  // Sized before reading: a length of 3 gives 3 bytes, 40 gives 32, and 0 gives an empty vector,
  // which is still a value and not nullopt.
  std::vector<std::uint8_t> bytes(std::min(length, kMaxValueBytes));
  for (std::uint8_t& byte : bytes) {
    if (FAILED(reader->ReadByte(&byte))) return std::nullopt;
  }
  return bytes;
}

// Returns nullopt only when the list of characteristics cannot be obtained. After that, a failed
// read leaves just its own field empty.
std::optional<BatteryServiceValues> WinLeDevice::read_service(abi::IGattDeviceService& service,
                                                              bool with_level) {
  ComPtr<abi::IGattDeviceService3> service3;
  if (FAILED(service.QueryInterface(iid_of<abi::IGattDeviceService3>, service3.put_void())) ||
      !service3) {
    return std::nullopt;
  }
  // One lookup of every characteristic costs one exchange with the device, where a lookup per
  // characteristic would cost one each.
  ComPtr<abi::IAsyncOperation<abi::IGattCharacteristicsResult>> operation;
  const auto result = await_result(
      service3->GetCharacteristicsWithCacheModeAsync(abi::kUncached, operation.put()), operation);
  INT32 status = 0;
  ComPtr<abi::IVectorView<abi::IGattCharacteristic>> characteristics;
  UINT32 count = 0;
  if (!result || FAILED(result->get_Status(&status)) || status != kGattSuccess ||
      FAILED(result->get_Characteristics(characteristics.put())) || !characteristics ||
      FAILED(characteristics->get_Size(&count))) {
    return std::nullopt;
  }
  BatteryServiceValues values;
  bool level_seen = false;
  for (UINT32 i = 0; i < count; ++i) {
    ComPtr<abi::IGattCharacteristic> characteristic;
    GUID uuid{};
    if (FAILED(characteristics->GetAt(i, characteristic.put())) || !characteristic ||
        FAILED(characteristic->get_Uuid(&uuid))) {
      // One unreadable entry is passed over so that the others still count.
      continue;
    }
    // The first of each kind counts; a service has one of each.
    if (uuid == kBatteryLevelUuid) {
      if (!with_level || level_seen) continue;
      // Set before the read, so a second Battery Level characteristic is skipped even when reading
      // the first one fails.
      level_seen = true;
      values.format = presentation_format(*characteristic.get());
      if (const auto bytes = read_bytes(*characteristic.get()); bytes && !bytes->empty()) {
        // The level is the first byte, a percentage: 0x57 means 87. An empty value leaves the
        // level unset.
        values.level = (*bytes)[0];
      }
    } else if (uuid == kBatteryLevelStatusUuid) {
      // Tests the stored value, so a duplicate is read only if the earlier read gave nothing. The
      // branches below work the same way.
      if (!values.level_status) values.level_status = read_bytes(*characteristic.get());
    } else if (uuid == kBatteryCriticalStatusUuid) {
      if (!values.critical_status) values.critical_status = read_bytes(*characteristic.get());
    } else if (uuid == kBatteryTimeStatusUuid) {
      if (!values.time_status) values.time_status = read_bytes(*characteristic.get());
    } else if (uuid == kBatteryPowerStateUuid) {
      if (!values.power_state) values.power_state = read_bytes(*characteristic.get());
    }
  }
  return values;
}

BatteryServiceValues WinLeDevice::read_first_service_values() {
  if (!service_) return {};
  // Its level was read already, through the lookup the headline level has always used.
  BatteryServiceValues values =
      read_service(*service_.get(), false).value_or(BatteryServiceValues{});
  // read_service was told to skip Battery Level, which skips its format too, so the format comes
  // from the characteristic kept earlier.
  if (characteristic_) values.format = presentation_format(*characteristic_.get());
  return values;
}

// The index counts within the list kept by find_battery_services, where 0 is the same service as
// service_. An index past the end makes GetAt fail and gives nullopt.
std::optional<BatteryServiceValues> WinLeDevice::read_battery_service(std::uint32_t index) {
  ComPtr<abi::IGattDeviceService> service;
  if (!services_ || FAILED(services_->GetAt(index, service.put())) || !service) {
    return std::nullopt;
  }
  auto values = read_service(*service.get(), true);
  // Closed whether or not the read succeeded; the values are copies by now and do not depend on
  // the service.
  close(*service.get());
  return values;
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

// The class is wrapped in an object, so its getter and the raw value can each fail, and either
// failure gives nullopt.
std::optional<std::uint32_t> WinClassicDevice::class_of_device() {
  ComPtr<abi::IBluetoothClassOfDevice> class_of_device;
  if (FAILED(device_->get_ClassOfDevice(class_of_device.put())) || !class_of_device) {
    return std::nullopt;
  }
  return read_value<UINT32>([&](UINT32* v) { return class_of_device->get_RawValue(v); });
}

}  // namespace quorrel::win
