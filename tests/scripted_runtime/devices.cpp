/*
 * Answers the Bluetooth class calls from the script of one device. Most answered getters go
 * through two helpers that check the object, the out pointer and a scripted failure, in that
 * order, before giving the value. Appearance and class of device are separate objects made on
 * request with the same DeviceRef, and the search for services is passed on to
 * find_battery_services. Members the script has no answer for end in unexpected().
 */
#include "devices.h"

#include <cstdio>

#include "gatt.h"

namespace quorrel::scripted {

namespace {

constexpr HRESULT kPropertyFailed = E_FAIL;

// `getter` names the call for the object's check, `name` the property whose failure the scenario
// can ask for. On any failure *out keeps what the caller had in it. Callers spell out T, so that
// the script's value converts to the interface's type; deduced, the two arguments would have to
// agree exactly.
template <class T>
HRESULT property(Tracked& object, const char* getter, const DeviceScript& device, const char* name,
                 T value, T* out) {
  if (!object.alive(getter)) return E_UNEXPECTED;
  if (out == nullptr) return E_POINTER;
  if (device.fails(name)) return kPropertyFailed;
  *out = value;
  return S_OK;
}

// Unlike property(), this clears *out before the scripted failure is considered, so a failing
// getter leaves a null HSTRING, which is a valid empty string and may be deleted. The string is
// made by Records, which keeps account of those handed out.
HRESULT string_property(Tracked& object, const char* getter, const DeviceScript& device,
                        const char* name, const std::u16string& value, HSTRING* out) {
  if (!object.alive(getter)) return E_UNEXPECTED;
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  if (device.fails(name)) return kPropertyFailed;
  *out = Records::get().hand_out(value);
  return S_OK;
}

// Holds a DeviceRef of its own, so it can outlive the LeDevice it was asked from.
class Appearance final : public Object<abi::IBluetoothLEAppearance> {
 public:
  // The base is initialised before device_, so the label is built while `device` still holds its
  // reference; the move comes after. The other constructors here rely on the same order.
  explicit Appearance(DeviceRef device)
      : Object(device_label("BluetoothLEAppearance", *device)), device_(std::move(device)) {}
  HRESULT STDMETHODCALLTYPE get_RawValue(UINT16* value) override {
    return property<UINT16>(*this, "get_RawValue", *device_, "", device_->appearance, value);
  }

 private:
  DeviceRef device_;
};

class ClassOfDevice final : public Object<abi::IBluetoothClassOfDevice> {
 public:
  explicit ClassOfDevice(DeviceRef device)
      : Object(device_label("BluetoothClassOfDevice", *device)), device_(std::move(device)) {}
  HRESULT STDMETHODCALLTYPE get_RawValue(UINT32* value) override {
    return property<UINT32>(*this, "get_RawValue", *device_, "", device_->class_of_device, value);
  }

 private:
  DeviceRef device_;
};

// The values of the runtime's BluetoothConnectionStatus: 0 is disconnected, 1 connected.
INT32 connection_status(const DeviceScript& device) { return device.connected ? 1 : 0; }

}  // namespace

std::string device_label(const char* kind, const DeviceScript& device) {
  // Room for twelve digits and the terminator. Shorter addresses are padded with zeros: 0xAA00BB
  // becomes "000000aa00bb".
  char address[16];
  std::snprintf(address, sizeof address, "%012llx",
                static_cast<unsigned long long>(device.address));
  return std::string(kind) + " " + address;
}

LeDevice::LeDevice(DeviceRef device)
    : Object(device_label("BluetoothLEDevice", *device)), device_(std::move(device)) {}

HRESULT LeDevice::get_DeviceId(HSTRING* id) {
  return string_property(*this, "get_DeviceId", *device_, "", device_->id, id);
}
HRESULT LeDevice::get_Name(HSTRING* name) {
  return string_property(*this, "get_Name", *device_, "name", device_->name, name);
}
HRESULT LeDevice::get_GattServices(void**) { return unexpected("get_GattServices"); }
HRESULT LeDevice::get_ConnectionStatus(INT32* status) {
  return property<INT32>(*this, "get_ConnectionStatus", *device_, "connection_status",
                         connection_status(*device_), status);
}
HRESULT LeDevice::get_BluetoothAddress(UINT64* address) {
  return property<UINT64>(*this, "get_BluetoothAddress", *device_, "address", device_->address,
                          address);
}
HRESULT LeDevice::get_DeviceInformation(abi::IDeviceInformation**) {
  return unexpected("get_DeviceInformation");
}
HRESULT LeDevice::get_Appearance(abi::IBluetoothLEAppearance** appearance) {
  if (!alive("get_Appearance")) return E_UNEXPECTED;
  if (appearance == nullptr) return E_POINTER;
  *appearance = nullptr;
  // Checked before anything is made, so a scripted failure creates no Appearance and leaves the
  // caller a null pointer.
  if (device_->fails("appearance")) return kPropertyFailed;
  return hand_out(make<Appearance>(device_), appearance);
}
HRESULT LeDevice::get_DeviceAccessInformation(void**) {
  return unexpected("get_DeviceAccessInformation");
}
HRESULT LeDevice::RequestAccessAsync(void**) { return unexpected("RequestAccessAsync"); }
HRESULT LeDevice::GetGattServicesAsync(void**) { return unexpected("GetGattServicesAsync"); }
HRESULT LeDevice::GetGattServicesWithCacheModeAsync(INT32, void**) {
  return unexpected("GetGattServicesWithCacheModeAsync");
}
HRESULT LeDevice::GetGattServicesForUuidAsync(GUID, void**) {
  return unexpected("GetGattServicesForUuidAsync");
}
HRESULT LeDevice::GetGattServicesForUuidWithCacheModeAsync(
    GUID service_uuid, INT32 cache_mode,
    abi::IAsyncOperation<abi::IGattDeviceServicesResult>** operation) {
  if (!alive("GetGattServicesForUuidWithCacheModeAsync")) return E_UNEXPECTED;
  // Takes the whole DeviceRef and not just the script, so that what is made for the search can
  // keep the scenario alive.
  return find_battery_services(device_, service_uuid, cache_mode, operation);
}
// Closing releases nothing: the DeviceRef is held until the last reference to the object is gone.
// S_OK is returned whatever alive() says.
HRESULT LeDevice::Close() {
  alive("Close");
  return S_OK;
}

ClassicDevice::ClassicDevice(DeviceRef device)
    : Object(device_label("BluetoothDevice", *device)), device_(std::move(device)) {}

HRESULT ClassicDevice::get_DeviceId(HSTRING* id) {
  return string_property(*this, "get_DeviceId", *device_, "", device_->id, id);
}
HRESULT ClassicDevice::get_HostName(void**) { return unexpected("get_HostName"); }
// The failure names "name", "connection_status" and "address" are those LeDevice uses too, so a
// script states such a failure the same way for either kind of device.
HRESULT ClassicDevice::get_Name(HSTRING* name) {
  return string_property(*this, "get_Name", *device_, "name", device_->name, name);
}
HRESULT ClassicDevice::get_ClassOfDevice(abi::IBluetoothClassOfDevice** value) {
  if (!alive("get_ClassOfDevice")) return E_UNEXPECTED;
  if (value == nullptr) return E_POINTER;
  *value = nullptr;
  if (device_->fails("class_of_device")) return kPropertyFailed;
  return hand_out(make<ClassOfDevice>(device_), value);
}
HRESULT ClassicDevice::get_SdpRecords(void**) { return unexpected("get_SdpRecords"); }
HRESULT ClassicDevice::get_RfcommServices(void**) { return unexpected("get_RfcommServices"); }
HRESULT ClassicDevice::get_ConnectionStatus(INT32* status) {
  return property<INT32>(*this, "get_ConnectionStatus", *device_, "connection_status",
                         connection_status(*device_), status);
}
HRESULT ClassicDevice::get_BluetoothAddress(UINT64* address) {
  return property<UINT64>(*this, "get_BluetoothAddress", *device_, "address", device_->address,
                          address);
}
HRESULT ClassicDevice::Close() {
  alive("Close");
  return S_OK;
}

DeviceInformation::DeviceInformation(DeviceRef device)
    : Object(device_label("DeviceInformation", *device)), device_(std::move(device)) {}

HRESULT DeviceInformation::get_Id(HSTRING* id) {
  return string_property(*this, "get_Id", *device_, "", device_->id, id);
}

}  // namespace quorrel::scripted
