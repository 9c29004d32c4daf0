/*
 * Plays the GATT side of a battery read from a device's script. Control enters at
 * find_battery_services, whose operation carries a services result; from there a caller goes to a
 * service, its characteristics result, a characteristic, a read result and finally the buffer with
 * the bytes. The objects pass the same DeviceRef down this chain, and each stage takes its step
 * and status from its own part of the script. The step drives the asynchronous operation, while
 * the status is what the finished result reports. Wrong use, such as a cached lookup or another
 * UUID, is recorded as a violation and the call still goes on.
 */
#include "gatt.h"

#include "operation.h"
#include "vector_view.h"

namespace quorrel::scripted {

namespace {

// Holds its own fixed copy of the scripted bytes, so capacity and length are the same number. The
// second interface lets the bytes be reached directly, without the system's own buffer access
// interface.
class Buffer final : public Object<abi::IBuffer, IScriptedBytes> {
 public:
  Buffer(const DeviceScript& device, std::vector<std::uint8_t> bytes)
      : Object(device_label("Buffer", device)), bytes_(std::move(bytes)) {}

  HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* capacity) override { return size(capacity); }
  HRESULT STDMETHODCALLTYPE get_Length(UINT32* length) override { return size(length); }
  // Returns a reference into this object, so whoever uses it must keep the buffer referenced for
  // that long.
  const std::vector<std::uint8_t>& bytes() override { return bytes_; }

 private:
  // Answers both getters. A script with three bytes gives 3 for each, and an empty value gives 0
  // with success.
  HRESULT size(UINT32* out) {
    if (!alive("get_Length")) return E_UNEXPECTED;
    if (out == nullptr) return E_POINTER;
    *out = static_cast<UINT32>(bytes_.size());
    return S_OK;
  }

  const std::vector<std::uint8_t> bytes_;
};

class ReadResult final : public Object<abi::IGattReadResult> {
 public:
  // The buffer is made even when the scripted status is a failure; get_Value is what holds it back
  // then.
  explicit ReadResult(const DeviceRef& device)
      : Object(device_label("GattReadResult", *device)),
        status_(device->read.status),
        value_(make<Buffer>(*device, device->read.value)) {}

  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!alive("get_Status")) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    *status = status_;
    return S_OK;
  }
  // A failed read shows in the status, not in the HRESULT: this returns S_OK with a null buffer.
  // Callers must therefore check the status or the pointer before using the value.
  HRESULT STDMETHODCALLTYPE get_Value(abi::IBuffer** value) override {
    if (!alive("get_Value")) return E_UNEXPECTED;
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    // A failed read carries no value.
    if (status_ != 0) return S_OK;
    return hand_out(value_, value);
  }

 private:
  // Lets go of the buffer before the object itself is destroyed, which is why value_ is not const
  // while status_ is.
  void drop_references() override { value_.reset(); }

  const INT32 status_;
  win::ComPtr<Buffer> value_;
};

// Keeps the DeviceRef rather than a finished result, because every read builds a new one from it.
class Characteristic final : public Object<abi::IGattCharacteristic> {
 public:
  explicit Characteristic(DeviceRef device)
      : Object(device_label("GattCharacteristic", *device)), device_(std::move(device)) {}

  HRESULT STDMETHODCALLTYPE GetDescriptors(GUID, void**) override {
    return unexpected("GetDescriptors");
  }
  HRESULT STDMETHODCALLTYPE get_CharacteristicProperties(UINT32*) override {
    return unexpected("get_CharacteristicProperties");
  }
  HRESULT STDMETHODCALLTYPE get_ProtectionLevel(INT32*) override {
    return unexpected("get_ProtectionLevel");
  }
  HRESULT STDMETHODCALLTYPE put_ProtectionLevel(INT32) override {
    return unexpected("put_ProtectionLevel");
  }
  HRESULT STDMETHODCALLTYPE get_UserDescription(HSTRING*) override {
    return unexpected("get_UserDescription");
  }
  // The UUID is always Battery Level, since the service makes characteristics only for a lookup of
  // that UUID.
  HRESULT STDMETHODCALLTYPE get_Uuid(GUID* uuid) override {
    if (!alive("get_Uuid")) return E_UNEXPECTED;
    if (uuid == nullptr) return E_POINTER;
    *uuid = kBatteryLevelUuid;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AttributeHandle(UINT16*) override {
    return unexpected("get_AttributeHandle");
  }
  HRESULT STDMETHODCALLTYPE get_PresentationFormats(void**) override {
    return unexpected("get_PresentationFormats");
  }
  HRESULT STDMETHODCALLTYPE ReadValueAsync(void**) override { return unexpected("ReadValueAsync"); }
  HRESULT STDMETHODCALLTYPE ReadValueWithCacheModeAsync(
      INT32 cache_mode, abi::IAsyncOperation<abi::IGattReadResult>** operation) override {
    if (!alive("ReadValueWithCacheModeAsync")) return E_UNEXPECTED;
    // A cached read is noted but still answered, so one mistake does not hide what the caller does
    // next.
    if (cache_mode != kUncached) Records::get().violation(label() + " read from the cache");
    // Each call makes its own ReadResult from the unchanged script, so repeated reads give the
    // same status and bytes in separate objects. The result exists before the operation starts,
    // whatever the step then does with it.
    return Operation<abi::IGattReadResult>::start(
        label() + ".ReadValueAsync", device_->read.step,
        make<ReadResult>(device_).as<abi::IGattReadResult>(), operation);
  }

 private:
  DeviceRef device_;
};

// The count is a parameter rather than read from the script, so that a lookup for another UUID can
// pass 0 and get an empty list under the same scripted status.
class CharacteristicsResult final : public Object<abi::IGattCharacteristicsResult> {
 public:
  CharacteristicsResult(const DeviceRef& device, std::uint32_t count)
      : Object(device_label("GattCharacteristicsResult", *device)),
        status_(device->characteristics.status) {
    std::vector<win::ComPtr<abi::IGattCharacteristic>> characteristics;
    // A count of 2 gives two separate objects with the same UUID and the same script, which lets a
    // scenario present duplicates; 0 gives an empty view.
    for (std::uint32_t i = 0; i < count; ++i) {
      characteristics.push_back(make<Characteristic>(device).as<abi::IGattCharacteristic>());
    }
    characteristics_ = make<VectorView<abi::IGattCharacteristic>>(
        device_label("IVectorView<GattCharacteristic>", *device), std::move(characteristics));
  }

  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!alive("get_Status")) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    *status = status_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ProtocolError(void**) override {
    return unexpected("get_ProtocolError");
  }
  HRESULT STDMETHODCALLTYPE
  get_Characteristics(abi::IVectorView<abi::IGattCharacteristic>** characteristics) override {
    if (!alive("get_Characteristics")) return E_UNEXPECTED;
    if (characteristics == nullptr) return E_POINTER;
    *characteristics = nullptr;
    // As with a read, a status other than 0 gives S_OK and a null list, which is different from
    // success with an empty list.
    if (status_ != 0) return S_OK;
    return hand_out(characteristics_, characteristics);
  }

 private:
  void drop_references() override { characteristics_.reset(); }

  const INT32 status_;
  win::ComPtr<VectorView<abi::IGattCharacteristic>> characteristics_;
};

class Service final
    : public Object<abi::IGattDeviceService, abi::IGattDeviceService3, abi::IClosable> {
 public:
  explicit Service(DeviceRef device)
      : Object(device_label("GattDeviceService", *device)), device_(std::move(device)) {
    // Counted on construction, which happens while the services result is being built and not when
    // the caller fetches the service from the list. Close makes the matching entry.
    Records::get().service_handed_out();
  }

  HRESULT STDMETHODCALLTYPE get_DeviceAccessInformation(void**) override {
    return unexpected("get_DeviceAccessInformation");
  }
  HRESULT STDMETHODCALLTYPE get_Session(void**) override { return unexpected("get_Session"); }
  HRESULT STDMETHODCALLTYPE get_SharingMode(INT32*) override {
    return unexpected("get_SharingMode");
  }
  HRESULT STDMETHODCALLTYPE RequestAccessAsync(void**) override {
    return unexpected("RequestAccessAsync");
  }
  HRESULT STDMETHODCALLTYPE OpenAsync(INT32, void**) override { return unexpected("OpenAsync"); }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsAsync(void**) override {
    return unexpected("GetCharacteristicsAsync");
  }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsWithCacheModeAsync(INT32, void**) override {
    return unexpected("GetCharacteristicsWithCacheModeAsync");
  }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidAsync(GUID, void**) override {
    return unexpected("GetCharacteristicsForUuidAsync");
  }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidWithCacheModeAsync(
      GUID uuid, INT32 cache_mode,
      abi::IAsyncOperation<abi::IGattCharacteristicsResult>** operation) override {
    if (!alive("GetCharacteristicsForUuidWithCacheModeAsync")) return E_UNEXPECTED;
    if (cache_mode != kUncached) Records::get().violation(label() + " looked up from the cache");
    // The whole GUID is compared. A scenario with a count of 1 thus gives one characteristic for
    // Battery Level and none for another UUID, which is also recorded as a violation.
    const bool battery_level = uuid == kBatteryLevelUuid;
    if (!battery_level) Records::get().violation(label() + " asked for another characteristic");
    // Step and status are independent: an operation can complete normally and still carry a result
    // whose status reports a failure.
    return Operation<abi::IGattCharacteristicsResult>::start(
        label() + ".GetCharacteristicsForUuidAsync", device_->characteristics.step,
        make<CharacteristicsResult>(device_, battery_level ? device_->characteristics.count : 0)
            .as<abi::IGattCharacteristicsResult>(),
        operation);
  }

  HRESULT STDMETHODCALLTYPE Close() override {
    if (!alive("Close")) return E_UNEXPECTED;
    // Reports the close to the shared records, where it stands against the entry the constructor
    // made. Dropping the last reference does not come through here, so a service that is only
    // released adds no close.
    Records::get().service_closed();
    return S_OK;
  }

 private:
  DeviceRef device_;
};

// The same pattern as CharacteristicsResult, one level up: the status is copied from the script
// and the list is built at once, so the number and identity of the services are settled before the
// caller sees the result.
class ServicesResult final : public Object<abi::IGattDeviceServicesResult> {
 public:
  ServicesResult(const DeviceRef& device, std::uint32_t count)
      : Object(device_label("GattDeviceServicesResult", *device)),
        status_(device->services.status) {
    std::vector<win::ComPtr<abi::IGattDeviceService>> services;
    for (std::uint32_t i = 0; i < count; ++i) {
      services.push_back(make<Service>(device).as<abi::IGattDeviceService>());
    }
    services_ = make<VectorView<abi::IGattDeviceService>>(
        device_label("IVectorView<GattDeviceService>", *device), std::move(services));
  }

  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!alive("get_Status")) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    *status = status_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ProtocolError(void**) override {
    return unexpected("get_ProtocolError");
  }
  HRESULT STDMETHODCALLTYPE
  get_Services(abi::IVectorView<abi::IGattDeviceService>** services) override {
    if (!alive("get_Services")) return E_UNEXPECTED;
    if (services == nullptr) return E_POINTER;
    *services = nullptr;
    // Services made under a failing status stay inside this object, and the caller gets a null
    // list with S_OK.
    if (status_ != 0) return S_OK;
    return hand_out(services_, services);
  }

 private:
  // Gives up this object's hold on the list; a caller that already fetched it keeps its own
  // reference.
  void drop_references() override { services_.reset(); }

  const INT32 status_;
  win::ComPtr<VectorView<abi::IGattDeviceService>> services_;
};

}  // namespace

// The three checks are independent, so one call can record three violations: disconnected, cached
// and the wrong service. None of them stops the call, and the outcome comes from the script alone,
// so a disconnected device does not fail here by itself.
HRESULT find_battery_services(const DeviceRef& device, GUID uuid, INT32 cache_mode,
                              abi::IAsyncOperation<abi::IGattDeviceServicesResult>** operation) {
  const std::string label = device_label("BluetoothLEDevice", *device);
  if (!device->connected)
    Records::get().violation(label + " was asked for GATT services while disconnected");
  if (cache_mode != kUncached)
    Records::get().violation(label + " looked up services from the cache");
  // For another UUID the count becomes 0, but the scripted step and status still apply, so the
  // caller may see a successful lookup with no services.
  const bool battery = uuid == kBatteryServiceUuid;
  if (!battery) Records::get().violation(label + " was asked for another service");
  return Operation<abi::IGattDeviceServicesResult>::start(
      label + ".GetGattServicesForUuidAsync", device->services.step,
      make<ServicesResult>(device, battery ? device->services.count : 0)
          .as<abi::IGattDeviceServicesResult>(),
      operation);
}

}  // namespace quorrel::scripted
