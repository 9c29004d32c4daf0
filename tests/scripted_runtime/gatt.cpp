/*
 * Plays the device side of a battery read from a script, as objects behind the WinRT GATT
 * interfaces. find_battery_services starts the chain: its operation gives a services result, whose
 * services look up characteristics, whose reads give a buffer of scripted bytes. Each result is
 * built in full before its operation starts, with status and step taken from the script. A call
 * the program should not make is either answered through unexpected() or noted as a violation in
 * Records and still carried out. Services and characteristics hold references into the
 * DeviceScript, so its lists must stay unchanged while they live.
 */
#include "gatt.h"

#include <cstdio>
#include <string>

#include "operation.h"
#include "vector_view.h"

namespace quorrel::scripted {

namespace {

// Capacity and length are the same number here: the bytes are fixed at construction, so there is
// no spare room to report. Three scripted bytes give 3 for both.
class Buffer final : public Object<abi::IBuffer, IScriptedBytes> {
 public:
  Buffer(const DeviceScript& device, std::vector<std::uint8_t> bytes)
      : Object(device_label("Buffer", device)), bytes_(std::move(bytes)) {}

  HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* capacity) override { return size(capacity); }
  HRESULT STDMETHODCALLTYPE get_Length(UINT32* length) override { return size(length); }
  // Gives a reference into this object and does not go through alive(), so the caller must hold
  // the buffer for as long as it uses the bytes.
  const std::vector<std::uint8_t>& bytes() override { return bytes_; }

 private:
  HRESULT size(UINT32* out) {
    // alive() comes before the pointer check, so it sees a call even when the out pointer is null.
    // The working getters below keep this order.
    if (!alive("get_Length")) return E_UNEXPECTED;
    if (out == nullptr) return E_POINTER;
    *out = static_cast<UINT32>(bytes_.size());
    return S_OK;
  }

  const std::vector<std::uint8_t> bytes_;
};

// The buffer is made along with the result, even for a read scripted to fail; get_Value decides
// whether the program gets to see it.
class ReadResult final : public Object<abi::IGattReadResult> {
 public:
  ReadResult(const DeviceScript& device, const std::string& label, const GattReadStep& read)
      : Object(label + " GattReadResult"),
        status_(read.status),
        value_(make<Buffer>(device, read.value)) {}

  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!alive("get_Status")) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    *status = status_;
    return S_OK;
  }
  // The out pointer is cleared before the status is looked at, so a failed read returns S_OK with
  // null. A caller has to test the status or the pointer, not just the HRESULT.
  HRESULT STDMETHODCALLTYPE get_Value(abi::IBuffer** value) override {
    if (!alive("get_Value")) return E_UNEXPECTED;
    if (value == nullptr) return E_POINTER;
    *value = nullptr;
    // A failed read carries no value.
    if (status_ != 0) return S_OK;
    return hand_out(value_, value);
  }

 private:
  void drop_references() override { value_.reset(); }

  const INT32 status_;
  win::ComPtr<Buffer> value_;
};

// Keeps its own copy of the script's entry, unlike Characteristic, which keeps a reference.
class PresentationFormat final : public Object<abi::IGattPresentationFormat> {
 public:
  PresentationFormat(const std::string& label, const PresentationFormatScript& format)
      : Object(label + " GattPresentationFormat"), format_(format) {}

  HRESULT STDMETHODCALLTYPE get_FormatType(BYTE* value) override {
    return give("get_FormatType", format_.format_type, value);
  }
  HRESULT STDMETHODCALLTYPE get_Exponent(INT32* value) override {
    return give("get_Exponent", format_.exponent, value);
  }
  HRESULT STDMETHODCALLTYPE get_Unit(UINT16* value) override {
    return give("get_Unit", format_.unit, value);
  }
  HRESULT STDMETHODCALLTYPE get_Namespace(BYTE* value) override {
    return give("get_Namespace", format_.name_space, value);
  }
  HRESULT STDMETHODCALLTYPE get_Description(UINT16* value) override {
    return give("get_Description", format_.description, value);
  }

 private:
  // T is deduced both from the scripted field and from the out pointer, and the two must agree:
  // the script's unit has to be a UINT16 to go with get_Unit's UINT16*. A field of another type
  // fails to compile instead of being converted silently.
  template <class T>
  HRESULT give(const char* method, T value, T* out) {
    if (!alive(method)) return E_UNEXPECTED;
    if (out == nullptr) return E_POINTER;
    *out = value;
    return S_OK;
  }

  const PresentationFormatScript format_;
};

// What a failing PresentationFormats getter gives.
constexpr HRESULT kFormatsFailed = E_FAIL;

class Characteristic final : public Object<abi::IGattCharacteristic> {
 public:
  Characteristic(DeviceRef device, const std::string& service_label,
                 const CharacteristicScript& script)
      : Object(characteristic_label(service_label, script)),
        device_(std::move(device)),
        script_(script) {}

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
  // Widens the script's short number to a full GUID, so 0x2A19 comes out equal to
  // kBatteryLevelUuid.
  HRESULT STDMETHODCALLTYPE get_Uuid(GUID* uuid) override {
    if (!alive("get_Uuid")) return E_UNEXPECTED;
    if (uuid == nullptr) return E_POINTER;
    *uuid = sig_uuid(script_.uuid);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AttributeHandle(UINT16*) override {
    return unexpected("get_AttributeHandle");
  }
  HRESULT STDMETHODCALLTYPE
  get_PresentationFormats(abi::IVectorView<abi::IGattPresentationFormat>** formats) override {
    if (!alive("get_PresentationFormats")) return E_UNEXPECTED;
    if (formats == nullptr) return E_POINTER;
    *formats = nullptr;
    // A scripted failure returns with the out pointer already null. That differs from a
    // characteristic with no formats, which goes on to hand out a view made from an empty list.
    if (script_.formats_fail) return kFormatsFailed;
    // The formats and their view are made anew on each call, so two calls give different objects
    // with the same contents.
    std::vector<win::ComPtr<abi::IGattPresentationFormat>> items;
    for (const PresentationFormatScript& format : script_.formats) {
      items.push_back(
          make<PresentationFormat>(label(), format).as<abi::IGattPresentationFormat>());
    }
    return hand_out(make<VectorView<abi::IGattPresentationFormat>>(
                        label() + " IVectorView<GattPresentationFormat>", std::move(items)),
                    formats);
  }
  HRESULT STDMETHODCALLTYPE ReadValueAsync(void**) override { return unexpected("ReadValueAsync"); }
  HRESULT STDMETHODCALLTYPE ReadValueWithCacheModeAsync(
      INT32 cache_mode, abi::IAsyncOperation<abi::IGattReadResult>** operation) override {
    if (!alive("ReadValueWithCacheModeAsync")) return E_UNEXPECTED;
    // Noted, not refused: the read goes on with the scripted answer, so the program's later steps
    // still run.
    if (cache_mode != kUncached) Records::get().violation(label() + " read from the cache");
    // The script's step goes to the operation, its status and bytes to the ReadResult. How the
    // operation runs and what the read reports are therefore set separately.
    return Operation<abi::IGattReadResult>::start(
        label() + ".ReadValueAsync", script_.read.step,
        make<ReadResult>(*device_, label(), script_.read).as<abi::IGattReadResult>(), operation);
  }

 private:
  // Turns the service's label into the characteristic's, relying on it to start with
  // "GattDeviceService". Those 17 characters are replaced and the rest is kept, so for 0x2A19 on a
  // second service the label ends in " #2 2a19".
  static std::string characteristic_label(const std::string& service_label,
                                          const CharacteristicScript& script) {
    // Holds four hex digits and the terminator with room to spare. Short numbers are padded, so
    // 0x1F would read "001f".
    char uuid[8];
    std::snprintf(uuid, sizeof uuid, "%04x", static_cast<unsigned>(script.uuid));
    std::string label = service_label;
    label.replace(0, std::string_view("GattDeviceService").size(), "GattCharacteristic");
    return label + " " + uuid;
  }

  DeviceRef device_;
  // An entry in the characteristics list of one of device_'s battery services. Changing that list
  // while a characteristic lives would leave this reference dangling.
  const CharacteristicScript& script_;
};

// Made by Service::result for failed lookups as well. The view then exists, but
// get_Characteristics does not give it out.
class CharacteristicsResult final : public Object<abi::IGattCharacteristicsResult> {
 public:
  CharacteristicsResult(const std::string& service_label, INT32 status,
                        std::vector<win::ComPtr<abi::IGattCharacteristic>> characteristics)
      : Object(service_label + " GattCharacteristicsResult"), status_(status) {
    characteristics_ = make<VectorView<abi::IGattCharacteristic>>(
        service_label + " IVectorView<GattCharacteristic>", std::move(characteristics));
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
    // With a nonzero status the call itself succeeds and the pointer stays null, as in
    // ReadResult::get_Value.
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
  // The order matters. The label reads device while it is still whole, device is then moved into
  // device_, and script_ has to go through device_ because the parameter has been moved from.
  // Members are initialised in declaration order, so device_ must stay declared before script_.
  // The index must be below the size of battery_services; the loop in ServicesResult sees to that.
  Service(DeviceRef device, std::size_t index)
      : Object(service_label(*device, index)),
        device_(std::move(device)),
        script_(device_->battery_services[index]) {
    // Counted at construction. Close makes the matching call, so the two tallies in Records can be
    // set against each other.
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
  HRESULT STDMETHODCALLTYPE GetCharacteristicsWithCacheModeAsync(
      INT32 cache_mode,
      abi::IAsyncOperation<abi::IGattCharacteristicsResult>** operation) override {
    if (!alive("GetCharacteristicsWithCacheModeAsync")) return E_UNEXPECTED;
    if (cache_mode != kUncached) Records::get().violation(label() + " looked up from the cache");
    // Uses all_lookup where the lookup by UUID uses level_lookup, so a script can give the two
    // lookups different steps and statuses over the same characteristics.
    return Operation<abi::IGattCharacteristicsResult>::start(
        label() + ".GetCharacteristicsAsync", script_.all_lookup.step,
        result(script_.all_lookup.status, [](const CharacteristicScript&) { return true; }),
        operation);
  }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidAsync(GUID, void**) override {
    return unexpected("GetCharacteristicsForUuidAsync");
  }
  HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidWithCacheModeAsync(
      GUID uuid, INT32 cache_mode,
      abi::IAsyncOperation<abi::IGattCharacteristicsResult>** operation) override {
    if (!alive("GetCharacteristicsForUuidWithCacheModeAsync")) return E_UNEXPECTED;
    if (cache_mode != kUncached) Records::get().violation(label() + " looked up from the cache");
    // Another UUID is noted but still searched for: the filter compares with the UUID asked for,
    // not with the battery level. If no entry matches, the result has an empty list and keeps the
    // scripted status.
    if (uuid != kBatteryLevelUuid) {
      Records::get().violation(label() + " asked for another characteristic");
    }
    // The lambda can capture uuid by reference because result() is done with it before start() is
    // called. Two entries with the same number are both returned, in script order.
    return Operation<abi::IGattCharacteristicsResult>::start(
        label() + ".GetCharacteristicsForUuidAsync", script_.level_lookup.step,
        result(script_.level_lookup.status,
               [&](const CharacteristicScript& c) { return sig_uuid(c.uuid) == uuid; }),
        operation);
  }

  // Changes no field of the service; it only reports to Records, once for each Close that gets
  // past alive().
  HRESULT STDMETHODCALLTYPE Close() override {
    if (!alive("Close")) return E_UNEXPECTED;
    Records::get().service_closed();
    return S_OK;
  }

 private:
  // The first service keeps the label it has always had.
  static std::string service_label(const DeviceScript& device, std::size_t index) {
    std::string label = device_label("GattDeviceService", device);
    // The index counts from 0 and the label from 1, so index 1 gives " #2".
    if (index > 0) label += " #" + std::to_string(index + 1);
    return label;
  }

  // Makes a new Characteristic for each entry that wanted accepts, so repeated lookups give
  // distinct objects over the same entry. The status is passed on and has no effect on which
  // entries are picked.
  template <class Wanted>
  win::ComPtr<abi::IGattCharacteristicsResult> result(INT32 status, Wanted wanted) {
    std::vector<win::ComPtr<abi::IGattCharacteristic>> characteristics;
    for (const CharacteristicScript& c : script_.characteristics) {
      if (!wanted(c)) continue;
      characteristics.push_back(
          make<Characteristic>(device_, label(), c).as<abi::IGattCharacteristic>());
    }
    return make<CharacteristicsResult>(label(), status, std::move(characteristics))
        .as<abi::IGattCharacteristicsResult>();
  }

  DeviceRef device_;
  const ServiceScript& script_;
};

class ServicesResult final : public Object<abi::IGattDeviceServicesResult> {
 public:
  ServicesResult(const DeviceRef& device, bool battery)
      : Object(device_label("GattDeviceServicesResult", *device)),
        status_(device->services.status) {
    std::vector<win::ComPtr<abi::IGattDeviceService>> services;
    // A lookup for some other service keeps the scripted status but finds nothing, however many
    // battery services the device has.
    const std::size_t count = battery ? device->battery_services.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
      services.push_back(make<Service>(device, i).as<abi::IGattDeviceService>());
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
    if (status_ != 0) return S_OK;
    return hand_out(services_, services);
  }

 private:
  void drop_references() override { services_.reset(); }

  const INT32 status_;
  win::ComPtr<VectorView<abi::IGattDeviceService>> services_;
};

}  // namespace

// A disconnected device, a cached lookup and a foreign UUID each leave a violation, and one call
// can leave all three. None of them ends the call: the operation is started regardless.
HRESULT find_battery_services(const DeviceRef& device, GUID uuid, INT32 cache_mode,
                              abi::IAsyncOperation<abi::IGattDeviceServicesResult>** operation) {
  const std::string label = device_label("BluetoothLEDevice", *device);
  if (!device->connected)
    Records::get().violation(label + " was asked for GATT services while disconnected");
  if (cache_mode != kUncached)
    Records::get().violation(label + " looked up services from the cache");
  const bool battery = uuid == kBatteryServiceUuid;
  if (!battery) Records::get().violation(label + " was asked for another service");
  // ServicesResult is an argument here, so it and its services are made, and the services counted
  // in Records, before start() runs.
  return Operation<abi::IGattDeviceServicesResult>::start(
      label + ".GetGattServicesForUuidAsync", device->services.step,
      make<ServicesResult>(device, battery)
          .as<abi::IGattDeviceServicesResult>(),
      operation);
}

}  // namespace quorrel::scripted
