#pragma once
// Our declarations of the Windows Runtime advertisement watcher and what its Received event
// hands over, in ABI slot order (IInspectable's six slots first). Slots never called but that
// precede one that is are declared with untyped pointers. Slots as Wine's
// windows.devices.bluetooth.advertisement.idl and the metadata-generated win32more projection
// give them.

#include "win/runtime/winrt_foundation_abi.h"

namespace quorrel::win::abi {

// BluetoothLEScanningMode.Passive: no scan requests are sent.
inline constexpr INT32 kPassiveScanning = 0;
// BluetoothLEAdvertisementWatcherStatus: stopped, and stopped by an error (the radio turned off).
inline constexpr INT32 kWatcherStopped = 3;
inline constexpr INT32 kWatcherAborted = 4;

// Windows.Foundation.EventRegistrationToken.
struct EventToken {
  INT64 value = 0;
};

struct IBluetoothLEManufacturerData : IInspectable {
  static constexpr GUID kIid = {
      0x912dba18, 0x6963, 0x4533, {0xb0, 0x61, 0x46, 0x94, 0xda, 0xfb, 0x34, 0xe5}};
  virtual HRESULT STDMETHODCALLTYPE get_CompanyId(UINT16* company) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_CompanyId(UINT16 company) = 0;
  // The section's bytes after the company id.
  virtual HRESULT STDMETHODCALLTYPE get_Data(IBuffer** data) = 0;
};

struct IBluetoothLEAdvertisement : IInspectable {
  static constexpr GUID kIid = {
      0x066fb2b7, 0x33d1, 0x4e7d, {0x83, 0x67, 0xcf, 0x81, 0xd0, 0xf7, 0x96, 0x53}};
  virtual HRESULT STDMETHODCALLTYPE get_Flags(void** flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Flags(void* flags) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_LocalName(HSTRING* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_LocalName(HSTRING name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ServiceUuids(void** uuids) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ManufacturerData(void** sections) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_DataSections(void** sections) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetManufacturerDataByCompanyId(
      UINT16 company, IVectorView<IBluetoothLEManufacturerData>** sections) = 0;
};

struct IBluetoothLEAdvertisementReceivedEventArgs : IInspectable {
  static constexpr GUID kIid = {
      0x27987ddf, 0xe596, 0x41be, {0x8d, 0x43, 0x9e, 0x67, 0x31, 0xd4, 0xa9, 0x13}};
  virtual HRESULT STDMETHODCALLTYPE get_RawSignalStrengthInDBm(INT16* rssi) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AdvertisementType(INT32* type) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Timestamp(INT64* time) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Advertisement(IBluetoothLEAdvertisement** value) = 0;
};

struct IBluetoothLEAdvertisementWatcher;

// TypedEventHandler<BluetoothLEAdvertisementWatcher, BluetoothLEAdvertisementReceivedEventArgs>:
// a delegate, so Invoke is slot 3.
struct IAdvertisementReceivedHandler : IUnknown {
  static constexpr GUID kIid = {
      0x90eb4eca, 0xd465, 0x5ea0, {0xa6, 0x1c, 0x03, 0x3c, 0x8c, 0x5e, 0xce, 0xf2}};
  virtual HRESULT STDMETHODCALLTYPE Invoke(IBluetoothLEAdvertisementWatcher* sender,
                                           IBluetoothLEAdvertisementReceivedEventArgs* args) = 0;
};

struct IBluetoothLEAdvertisementWatcher : IInspectable {
  static constexpr GUID kIid = {
      0xa6ac336f, 0xf3d3, 0x4297, {0x8d, 0x6c, 0xc8, 0x1e, 0xa6, 0x62, 0x3f, 0x40}};
  virtual HRESULT STDMETHODCALLTYPE get_MinSamplingInterval(INT64* interval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxSamplingInterval(INT64* interval) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MinOutOfRangeTimeout(INT64* timeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_MaxOutOfRangeTimeout(INT64* timeout) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ScanningMode(INT32* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ScanningMode(INT32 mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SignalStrengthFilter(void** filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_SignalStrengthFilter(void* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AdvertisementFilter(void** filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_AdvertisementFilter(void* filter) = 0;
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
  virtual HRESULT STDMETHODCALLTYPE add_Received(IAdvertisementReceivedHandler* handler,
                                                 EventToken* token) = 0;
  virtual HRESULT STDMETHODCALLTYPE remove_Received(EventToken token) = 0;
};

// robuffer.h's IBufferByteAccess: a COM interface (IUnknown first), Buffer in slot 3.
struct IBufferByteAccess : IUnknown {
  static constexpr GUID kIid = {
      0x905a0fef, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
  virtual HRESULT STDMETHODCALLTYPE Buffer(BYTE** bytes) = 0;
};

template <>
struct VectorViewIid<IBluetoothLEManufacturerData> {
  static constexpr GUID iid = {
      0x78ab070e, 0xad7e, 0x5912, {0xa4, 0xf1, 0x7b, 0xe3, 0x3e, 0x45, 0x60, 0xaf}};
};

}  // namespace quorrel::win::abi
