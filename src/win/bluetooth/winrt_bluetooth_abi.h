/*
 * Lets ordinary C++ virtual calls reach the system's objects: each struct's methods compile to
 * calls by slot number, so the order of declarations is the contract and the names are only for
 * the reader. A typical path starts at a Statics interface, which yields a device selector or
 * opens a device by id. The opened object is then asked for its other interfaces by kIid, and GATT
 * lookups return result objects holding a status and a list. A value read arrives as a buffer,
 * which a data reader unpacks. The specializations at the end supply the IIDs of the generic
 * operations, completion handlers and lists used on that path.
 */
#pragma once
// Our declarations of the Windows Runtime Bluetooth, device enumeration, GATT and DataReader
// interfaces the scan calls, in ABI slot order (IInspectable's six slots first). Slots the scan
// never calls but that precede one it does are declared with untyped pointers.

#include "win/runtime/winrt_foundation_abi.h"

namespace quorrel::win::abi {

// BluetoothCacheMode.Uncached.
inline constexpr INT32 kUncached = 1;

// One enumerated device. The HSTRING from get_Id belongs to the caller, and its text is what
// FromIdAsync on the matching device class takes to open the device.
struct IDeviceInformation : IInspectable {
  static constexpr GUID kIid = {
      0xaba0fb95, 0x4398, 0x489d, {0x8e, 0x44, 0xe6, 0x13, 0x09, 0x27, 0x01, 0x1f}};
  virtual HRESULT STDMETHODCALLTYPE get_Id(HSTRING* id) = 0;
};

// Implemented by the class's activation factory, not by a device. IUnknown fills slots 0 to 2 and
// IInspectable 3 to 5, so the first method here is slot 6 and the filter overload, behind four
// others, is slot 10. Removing any of those four would send its call to a different function.
struct IDeviceInformationStatics : IInspectable {
  static constexpr GUID kIid = {
      0xc17f100e, 0x3a46, 0x4a78, {0x80, 0x13, 0x76, 0x9d, 0xc9, 0xb9, 0x73, 0x90}};
  virtual HRESULT STDMETHODCALLTYPE CreateFromIdAsync(HSTRING id, void** operation) = 0;
  // Every overload of the projected method has a C++ name of its own. Giving them one shared name
  // would not be equivalent, because MSVC groups overloaded virtuals in the vtable and lays them
  // out in reverse order.
  virtual HRESULT STDMETHODCALLTYPE CreateFromIdAsyncAdditionalProperties(HSTRING id,
                                                                          void* properties,
                                                                          void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE FindAllAsync(void** operation) = 0;
  // Runtime enums cross the ABI as 32-bit integers, hence INT32 for this and the other enum
  // parameters.
  virtual HRESULT STDMETHODCALLTYPE FindAllAsyncDeviceClass(INT32 device_class,
                                                            void** operation) = 0;
  // The DeviceInformationCollection's default interface is IVectorView<DeviceInformation>.
  virtual HRESULT STDMETHODCALLTYPE FindAllAsyncAqsFilter(
      HSTRING aqs_filter, IAsyncOperation<IVectorView<IDeviceInformation>>** operation) = 0;
};

// The declaration stops after the one getter that is called. That is sound for calling, since
// slots are counted from the front, but such a struct cannot serve as the base of an
// implementation.
struct IBluetoothLEAppearance : IInspectable {
  static constexpr GUID kIid = {
      0x5d2079f2, 0x66a8, 0x4258, {0x98, 0x5e, 0x02, 0xb4, 0xd9, 0x50, 0x9f, 0x18}};
  virtual HRESULT STDMETHODCALLTYPE get_RawValue(UINT16* value) = 0;
};

// Same shape as the LE appearance, but with a 32-bit output: a Bluetooth class of device is a
// 24-bit field, which would not fit in UINT16.
struct IBluetoothClassOfDevice : IInspectable {
  static constexpr GUID kIid = {
      0xd640227e, 0xd7d7, 0x4661, {0x94, 0x54, 0x65, 0x03, 0x9c, 0xa1, 0x7a, 0x2b}};
  virtual HRESULT STDMETHODCALLTYPE get_RawValue(UINT32* value) = 0;
};

// Default interface of an opened LE device. The unused get_GattServices holds slot 8, which keeps
// get_ConnectionStatus at 9 and get_BluetoothAddress at 10.
struct IBluetoothLEDevice : IInspectable {
  static constexpr GUID kIid = {
      0xb5ee2f7b, 0x4ad8, 0x4642, {0xac, 0x48, 0x80, 0xa0, 0xb5, 0x00, 0xe8, 0x87}};
  virtual HRESULT STDMETHODCALLTYPE get_DeviceId(HSTRING* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(HSTRING* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_GattServices(void** services) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionStatus(INT32* status) = 0;
  // A Bluetooth address has 48 bits, so it occupies the low six bytes of the integer.
  virtual HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) = 0;
};

// Another interface of the same LE device object, obtained with QueryInterface. It derives from
// IInspectable and not from IBluetoothLEDevice, so its own methods start again at slot 6; a
// pointer to one interface must never be cast to the other.
struct IBluetoothLEDevice2 : IInspectable {
  static constexpr GUID kIid = {
      0x26f062b3, 0x7aee, 0x4d31, {0xba, 0xba, 0xb1, 0xb9, 0x77, 0x5f, 0x59, 0x16}};
  virtual HRESULT STDMETHODCALLTYPE get_DeviceInformation(IDeviceInformation** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Appearance(IBluetoothLEAppearance** appearance) = 0;
};

// Declared ahead because IBluetoothLEDevice3 names it as a template argument; a pointer to the
// operation needs no more than the name.
struct IGattDeviceServicesResult;

// The LE device's interface for asynchronous GATT lookups. Five entries precede the one the scan
// uses, which puts GetGattServicesForUuidWithCacheModeAsync at slot 11.
struct IBluetoothLEDevice3 : IInspectable {
  static constexpr GUID kIid = {
      0xaee9e493, 0x44ac, 0x40dc, {0xaf, 0x33, 0xb2, 0xc1, 0x3c, 0x01, 0xca, 0x46}};
  virtual HRESULT STDMETHODCALLTYPE get_DeviceAccessInformation(void** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE RequestAccessAsync(void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGattServicesAsync(void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGattServicesWithCacheModeAsync(INT32 cache_mode,
                                                                      void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetGattServicesForUuidAsync(GUID service_uuid,
                                                                void** operation) = 0;
  // The GUID goes by value, as the Runtime ABI passes structs. The HRESULT only tells whether the
  // lookup was started; its outcome comes from the finished operation and then from the result's
  // status.
  virtual HRESULT STDMETHODCALLTYPE GetGattServicesForUuidWithCacheModeAsync(
      GUID service_uuid, INT32 cache_mode,
      IAsyncOperation<IGattDeviceServicesResult>** operation) = 0;
};

// Opens LE devices. The operation completes with the device's default interface, from which the
// numbered ones are queried.
struct IBluetoothLEDeviceStatics : IInspectable {
  static constexpr GUID kIid = {
      0xc8cf1a19, 0xf0b6, 0x4bf0, {0x86, 0x89, 0x41, 0x30, 0x3d, 0xe2, 0xd9, 0xf4}};
  virtual HRESULT STDMETHODCALLTYPE
  FromIdAsync(HSTRING id, IAsyncOperation<IBluetoothLEDevice>** operation) = 0;
};

// The selector is an AQS filter string for FindAllAsyncAqsFilter, and the caller owns it. Note
// that boolean is the one-byte ABI type, not the four-byte BOOL.
struct IBluetoothLEDeviceStatics2 : IInspectable {
  static constexpr GUID kIid = {
      0x5f12c06b, 0x3bac, 0x43e8, {0xad, 0x16, 0x56, 0x32, 0x71, 0xbd, 0x41, 0xc2}};
  virtual HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(boolean paired,
                                                                      HSTRING* selector) = 0;
};

// Default interface of an opened classic device. It resembles IBluetoothLEDevice but is laid out
// differently: get_HostName comes before get_Name, so the name is slot 8 here and slot 7 there,
// and the address is slot 13 instead of 10. The two cannot be swapped.
struct IBluetoothDevice : IInspectable {
  static constexpr GUID kIid = {
      0x2335b156, 0x90d2, 0x4a04, {0xae, 0xf5, 0x0e, 0x20, 0xb9, 0xe6, 0xb7, 0x07}};
  virtual HRESULT STDMETHODCALLTYPE get_DeviceId(HSTRING* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_HostName(void** host_name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(HSTRING* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ClassOfDevice(IBluetoothClassOfDevice** value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SdpRecords(void** records) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_RfcommServices(void** services) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ConnectionStatus(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_BluetoothAddress(UINT64* address) = 0;
};

// Classic counterpart of IBluetoothLEDeviceStatics, with the same method shape but its own IID and
// result type.
struct IBluetoothDeviceStatics : IInspectable {
  static constexpr GUID kIid = {
      0x0991df51, 0x57db, 0x4725, {0xbb, 0xd7, 0x84, 0xf6, 0x43, 0x27, 0xec, 0x2c}};
  virtual HRESULT STDMETHODCALLTYPE FromIdAsync(HSTRING id,
                                                IAsyncOperation<IBluetoothDevice>** operation) = 0;
};

// Classic counterpart of IBluetoothLEDeviceStatics2; its selector matches classic devices only, so
// each radio needs its own query.
struct IBluetoothDeviceStatics2 : IInspectable {
  static constexpr GUID kIid = {
      0xc29e8e2f, 0x4e14, 0x4477, {0xaa, 0x1b, 0xb8, 0xb4, 0x7e, 0x5b, 0x7e, 0xce}};
  virtual HRESULT STDMETHODCALLTYPE GetDeviceSelectorFromPairingState(boolean paired,
                                                                      HSTRING* selector) = 0;
};

// The UUID is written into the caller's GUID, so there is nothing to release afterwards.
struct IGattServiceUuidsStatics : IInspectable {
  static constexpr GUID kIid = {
      0x6dc57058, 0x9aba, 0x4417, {0xb8, 0xf2, 0xdc, 0xe0, 0x16, 0xd3, 0x4e, 0xe2}};
  virtual HRESULT STDMETHODCALLTYPE get_Battery(GUID* uuid) = 0;
};

// Works like the service UUID interface, for characteristics.
struct IGattCharacteristicUuidsStatics : IInspectable {
  static constexpr GUID kIid = {
      0x58fa4586, 0xb1de, 0x470c, {0xb7, 0xde, 0x0d, 0x11, 0xff, 0x44, 0xf4, 0xb7}};
  virtual HRESULT STDMETHODCALLTYPE get_BatteryLevel(GUID* uuid) = 0;
};

// The service's default interface; the scan only asks it for other interfaces.
struct IGattDeviceService : IInspectable {
  static constexpr GUID kIid = {
      0xac7b7c05, 0xb33c, 0x47cf, {0x99, 0x0f, 0x6b, 0x8f, 0x55, 0x77, 0xdf, 0x71}};
};

// Outcome of a service lookup, with two levels of failure: the HRESULT covers the getter itself,
// while the status it writes covers the exchange with the device. A successful call can therefore
// still report an unreachable device. The unused get_ProtocolError keeps get_Services at slot 8.
struct IGattDeviceServicesResult : IInspectable {
  static constexpr GUID kIid = {
      0x171dd3ee, 0x016d, 0x419d, {0x83, 0x8a, 0x57, 0x6c, 0xf4, 0x75, 0xa3, 0xd8}};
  virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProtocolError(void** error) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Services(IVectorView<IGattDeviceService>** services) = 0;
};

// Outcome of one characteristic read. Unlike the two lookup results it has no protocol error
// getter between status and payload, so get_Value is slot 7; adding one for symmetry would break
// the call.
struct IGattReadResult : IInspectable {
  static constexpr GUID kIid = {
      0x63a66f08, 0x1aea, 0x4c4c, {0xa5, 0x0f, 0x97, 0xba, 0xe4, 0x74, 0xb3, 0x48}};
  virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Value(IBuffer** value) = 0;
};

// The value of one Characteristic Presentation Format descriptor, as the system parsed it when
// it discovered the characteristic. IID and slots: the SDK's winrt header as ported with
// [VtblIndex] (TerraFX), C++/WinRT's guid_v and three metadata projections; the types from
// Microsoft Learn's GattPresentationFormat.FromParts (Byte, Int32, UInt16, Byte, UInt16).
struct IGattPresentationFormat : IInspectable {
  static constexpr GUID kIid = {
      0x196d0021, 0xfaad, 0x45dc, {0xae, 0x5b, 0x2a, 0xc3, 0x18, 0x4e, 0x84, 0xdb}};
  virtual HRESULT STDMETHODCALLTYPE get_FormatType(BYTE* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Exponent(INT32* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Unit(UINT16* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Namespace(BYTE* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Description(UINT16* value) = 0;
};

// One characteristic of a service. Of its leading slots the scan calls get_Uuid (11),
// get_PresentationFormats (13) and ReadValueWithCacheModeAsync (15); the rest hold those
// positions.
struct IGattCharacteristic : IInspectable {
  static constexpr GUID kIid = {
      0x59cb50c1, 0x5934, 0x4f68, {0xa1, 0x98, 0xeb, 0x86, 0x4f, 0xa4, 0x4e, 0x6b}};
  virtual HRESULT STDMETHODCALLTYPE GetDescriptors(GUID uuid, void** descriptors) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_CharacteristicProperties(UINT32* properties) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProtectionLevel(INT32* level) = 0;
  // A read-write property takes two slots, getter first, so the setter has to stay even though
  // nothing calls it.
  virtual HRESULT STDMETHODCALLTYPE put_ProtectionLevel(INT32 level) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UserDescription(HSTRING* description) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Uuid(GUID* uuid) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_AttributeHandle(UINT16* handle) = 0;
  // Empty when the characteristic has no presentation format (Microsoft Learn).
  virtual HRESULT STDMETHODCALLTYPE
  get_PresentationFormats(IVectorView<IGattPresentationFormat>** formats) = 0;
  virtual HRESULT STDMETHODCALLTYPE ReadValueAsync(void** operation) = 0;
  // The operation's result carries its own status, so a started and completed read may still have
  // no value.
  virtual HRESULT STDMETHODCALLTYPE
  ReadValueWithCacheModeAsync(INT32 cache_mode, IAsyncOperation<IGattReadResult>** operation) = 0;
};

// Same three slots as IGattDeviceServicesResult, with a list of characteristics as the payload.
// Both the lookup by UUID and the lookup of all characteristics end in this type.
struct IGattCharacteristicsResult : IInspectable {
  static constexpr GUID kIid = {
      0x1194945c, 0xb257, 0x4f3e, {0x9d, 0xb7, 0xf6, 0x8b, 0xc9, 0xa9, 0xae, 0xf2}};
  virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ProtocolError(void** error) = 0;
  virtual HRESULT STDMETHODCALLTYPE
  get_Characteristics(IVectorView<IGattCharacteristic>** characteristics) = 0;
};

// The service's interface for asynchronous characteristic lookups, queried from
// IGattDeviceService. The scan calls slot 12 for all characteristics and slot 14 for those of one
// UUID.
struct IGattDeviceService3 : IInspectable {
  static constexpr GUID kIid = {
      0xb293a950, 0x0c53, 0x437c, {0xa9, 0xb3, 0x5c, 0x32, 0x10, 0xc6, 0xe5, 0x69}};
  virtual HRESULT STDMETHODCALLTYPE get_DeviceAccessInformation(void** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Session(void** session) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_SharingMode(INT32* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE RequestAccessAsync(void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE OpenAsync(INT32 sharing_mode, void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCharacteristicsAsync(void** operation) = 0;
  // The ABI name of GetCharacteristicsAsync(BluetoothCacheMode) (its Overload attribute on
  // Microsoft Learn).
  virtual HRESULT STDMETHODCALLTYPE GetCharacteristicsWithCacheModeAsync(
      INT32 cache_mode, IAsyncOperation<IGattCharacteristicsResult>** operation) = 0;
  // Placeholder between the two cache-mode lookups; without it the lookup by UUID would land on
  // slot 13.
  virtual HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidAsync(GUID uuid, void** operation) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCharacteristicsForUuidWithCacheModeAsync(
      GUID characteristic_uuid, INT32 cache_mode,
      IAsyncOperation<IGattCharacteristicsResult>** operation) = 0;
};

// Reads a buffer front to back. Three read-write properties take two slots each, which with the
// length getter puts ReadByte at 6 + 7 = 13. The byte order setting has no effect on single-byte
// reads, so assembling wider fields is up to whoever parses the bytes.
struct IDataReader : IInspectable {
  static constexpr GUID kIid = {
      0xe2b50029, 0xb4c1, 0x4314, {0xa4, 0xb8, 0xfb, 0x81, 0x3a, 0x2f, 0x27, 0x5e}};
  virtual HRESULT STDMETHODCALLTYPE get_UnconsumedBufferLength(UINT32* length) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_UnicodeEncoding(INT32* encoding) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_UnicodeEncoding(INT32 encoding) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ByteOrder(INT32* order) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ByteOrder(INT32 order) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_InputStreamOptions(UINT32* options) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_InputStreamOptions(UINT32 options) = 0;
  // Each successful call consumes one byte, so repeated calls on one reader walk through the
  // buffer.
  virtual HRESULT STDMETHODCALLTYPE ReadByte(BYTE* value) = 0;
};

// FromBuffer makes a new reader positioned at the start of the given buffer.
struct IDataReaderStatics : IInspectable {
  static constexpr GUID kIid = {
      0x11fcbfc8, 0xf93a, 0x471b, {0xb1, 0x21, 0xf3, 0x79, 0xe3, 0x49, 0x31, 0x3c}};
  virtual HRESULT STDMETHODCALLTYPE FromBuffer(IBuffer* buffer, IDataReader** reader) = 0;
};

// Instances of the generic interfaces: UUID version 5 over their type signatures (checked by
// the Windows tests against the signatures).
template <>
struct AsyncIids<IBluetoothLEDevice> {
  // IID of the async operation with this result; handler below is that of its completion delegate.
  // The third group of each begins with 5 (0x5f91, 0x5277), the version digit of a UUID computed
  // from a name. They follow from the type signature, so they cannot be chosen or edited freely.
  static constexpr GUID operation = {
      0x375f9d67, 0x74a2, 0x5f91, {0xa1, 0x1d, 0x16, 0x90, 0x93, 0x71, 0x8d, 0x41}};
  static constexpr GUID handler = {
      0x9156b79f, 0xc54a, 0x5277, {0x8f, 0x8b, 0xd2, 0xcc, 0x43, 0xc7, 0xe0, 0x04}};
};
// The classic device's pair. Its signature names a different runtime class, so neither value can
// be shared with the LE device.
template <>
struct AsyncIids<IBluetoothDevice> {
  static constexpr GUID operation = {
      0xb58d8d19, 0x44bd, 0x5ac0, {0xa0, 0xd6, 0x1b, 0x50, 0x80, 0x0f, 0x31, 0x81}};
  static constexpr GUID handler = {
      0xb2e8cdd1, 0x66aa, 0x5892, {0x85, 0xa3, 0x8f, 0x0b, 0x16, 0x5e, 0x43, 0xfc}};
};
// Keyed by the collection's default interface, because that is the pointer the operation delivers.
// The signature contains the runtime class instead, so these are not the IIDs of an operation over
// a plain vector view.
template <>
struct AsyncIids<IVectorView<IDeviceInformation>> {  // DeviceInformationCollection
  static constexpr GUID operation = {
      0x45180254, 0x082e, 0x5274, {0xb2, 0xe7, 0xac, 0x05, 0x17, 0xf4, 0x4d, 0x07}};
  static constexpr GUID handler = {
      0x4a458732, 0x527e, 0x5c73, {0x9a, 0x68, 0xa7, 0x3d, 0xa3, 0x70, 0xf7, 0x82}};
};
// For the service lookup started by GetGattServicesForUuidWithCacheModeAsync.
template <>
struct AsyncIids<IGattDeviceServicesResult> {
  static constexpr GUID operation = {
      0xe7c667f6, 0xe874, 0x500f, {0x86, 0xff, 0x76, 0x0c, 0xa6, 0xf0, 0x7a, 0x58}};
  static constexpr GUID handler = {
      0x74ab0892, 0xa631, 0x5d6c, {0xb1, 0xb4, 0xbd, 0x2e, 0x1a, 0x74, 0x1a, 0x9b}};
};
// One pair serves both characteristic lookups, since an IID depends on the result type and not on
// the method that started the operation.
template <>
struct AsyncIids<IGattCharacteristicsResult> {
  static constexpr GUID operation = {
      0x0972194a, 0xac1c, 0x5536, {0x98, 0x86, 0x27, 0xe5, 0x8a, 0x18, 0xf2, 0x73}};
  static constexpr GUID handler = {
      0xd6a15475, 0x1e72, 0x5c56, {0x98, 0xe8, 0x88, 0xf4, 0xbc, 0x3e, 0x03, 0x13}};
};
// For a characteristic read; the result is the read result object, not the buffer inside it.
template <>
struct AsyncIids<IGattReadResult> {
  static constexpr GUID operation = {
      0xd40432a8, 0x1e14, 0x51d0, {0xb4, 0x9b, 0xae, 0x2c, 0xe1, 0xaa, 0x05, 0xe5}};
  static constexpr GUID handler = {
      0xd8992aa0, 0xeac2, 0x55b7, {0x92, 0xc5, 0x89, 0x48, 0x86, 0xbe, 0xb0, 0xca}};
};
// IID of the list itself, as opposed to the operation that delivers it. The key is the element's
// interface, while the signature uses the element's runtime class.
template <>
struct VectorViewIid<IDeviceInformation> {
  static constexpr GUID iid = {
      0xe170688f, 0x3495, 0x5bf6, {0xaa, 0xb5, 0x9c, 0xac, 0x17, 0xe0, 0xf1, 0x0f}};
};
// The list of services in a service lookup's result.
template <>
struct VectorViewIid<IGattDeviceService> {
  static constexpr GUID iid = {
      0x7c8e7fdd, 0xa1a1, 0x528a, {0x81, 0xd1, 0x29, 0x67, 0x69, 0x22, 0x7a, 0x08}};
};
// Computed only: no published copy was found.
template <>
struct VectorViewIid<IGattPresentationFormat> {
  static constexpr GUID iid = {
      0x0ea2c154, 0x22b8, 0x5c8e, {0x92, 0x5d, 0xd4, 0x7e, 0x1a, 0xad, 0x31, 0xbb}};
};
// The list of characteristics in a characteristic lookup's result.
template <>
struct VectorViewIid<IGattCharacteristic> {
  static constexpr GUID iid = {
      0xcb3ab3ae, 0xb561, 0x504f, {0xa8, 0x08, 0x59, 0x9d, 0xec, 0xeb, 0x2d, 0xf4}};
};

}  // namespace quorrel::win::abi
