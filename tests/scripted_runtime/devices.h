/*
 * Declares COM objects that each stand for one device of a scenario: the two device classes a
 * program opens, and the record an enumeration lists for either. Each is built from a DeviceRef,
 * whose shared pointer keeps the whole scenario alive, so the device pointer beside it stays valid
 * for the object's lifetime even after another scenario is put in force. The class statics make
 * them: FindAllAsyncAqsFilter fills its collection with DeviceInformation objects, and FromIdAsync
 * looks an id up in the scenario and starts an operation that carries the matching device object.
 */
#pragma once
// The scripted Bluetooth device classes: Low Energy and classic devices, their appearance and
// class of device, and the device information the enumeration lists.

#include "device_script_ref.h"
#include "object.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::scripted {

namespace abi = win::abi;

class LeDevice final : public Object<abi::IBluetoothLEDevice, abi::IBluetoothLEDevice2,
                                     abi::IBluetoothLEDevice3, abi::IClosable> {
 public:
  // open_device builds its device class generically from a DeviceRef, so LeDevice and
  // ClassicDevice must both keep a constructor of this form.
  explicit LeDevice(DeviceRef device);

  HRESULT STDMETHODCALLTYPE get_DeviceId(HSTRING* id) override;
  HRESULT STDMETHODCALLTYPE get_Name(HSTRING* name) override;
  HRESULT STDMETHODCALLTYPE get_GattServices(void** services) override;
  HRESULT STDMETHODCALLTYPE get_ConnectionStatus(INT32* status) override;
  HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) override;

  HRESULT STDMETHODCALLTYPE get_DeviceInformation(abi::IDeviceInformation** info) override;
  HRESULT STDMETHODCALLTYPE get_Appearance(abi::IBluetoothLEAppearance** appearance) override;

  HRESULT STDMETHODCALLTYPE get_DeviceAccessInformation(void** info) override;
  HRESULT STDMETHODCALLTYPE RequestAccessAsync(void** operation) override;
  HRESULT STDMETHODCALLTYPE GetGattServicesAsync(void** operation) override;
  HRESULT STDMETHODCALLTYPE GetGattServicesWithCacheModeAsync(INT32 cache_mode,
                                                              void** operation) override;
  HRESULT STDMETHODCALLTYPE GetGattServicesForUuidAsync(GUID service_uuid,
                                                        void** operation) override;
  // Only this overload, with both a UUID and a cache mode, has a typed operation; the others leave
  // theirs as void**.
  HRESULT STDMETHODCALLTYPE GetGattServicesForUuidWithCacheModeAsync(
      GUID service_uuid, INT32 cache_mode,
      abi::IAsyncOperation<abi::IGattDeviceServicesResult>** operation) override;

  HRESULT STDMETHODCALLTYPE Close() override;

 private:
  DeviceRef device_;
};

class ClassicDevice final : public Object<abi::IBluetoothDevice, abi::IClosable> {
 public:
  explicit ClassicDevice(DeviceRef device);

  HRESULT STDMETHODCALLTYPE get_DeviceId(HSTRING* id) override;
  HRESULT STDMETHODCALLTYPE get_HostName(void** host_name) override;
  HRESULT STDMETHODCALLTYPE get_Name(HSTRING* name) override;
  HRESULT STDMETHODCALLTYPE get_ClassOfDevice(abi::IBluetoothClassOfDevice** value) override;
  HRESULT STDMETHODCALLTYPE get_SdpRecords(void** records) override;
  HRESULT STDMETHODCALLTYPE get_RfcommServices(void** services) override;
  HRESULT STDMETHODCALLTYPE get_ConnectionStatus(INT32* status) override;
  HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) override;

  HRESULT STDMETHODCALLTYPE Close() override;

 private:
  DeviceRef device_;
};

// Serves Low Energy and classic devices alike: it is made from either list of the scenario, and
// nothing in the type tells which.
class DeviceInformation final : public Object<abi::IDeviceInformation> {
 public:
  explicit DeviceInformation(DeviceRef device);
  HRESULT STDMETHODCALLTYPE get_Id(HSTRING* id) override;

 private:
  DeviceRef device_;
};

}  // namespace quorrel::scripted
