// The vtable slot of every Windows Runtime method the scan calls, against the slot numbers the
// interfaces' published definitions give. The scripted runtime is built from the same
// declarations, so a method declared in the wrong place would pass everything else here and
// call the wrong function on a real system.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "win/bluetooth/winrt_advertisement_abi.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::win::abi {
namespace {

// With the Itanium C++ ABI that GCC uses, a pointer to a virtual member function holds one more
// than the method's byte offset in the vtable.
template <class Method>
std::size_t slot(Method method) {
  struct Representation {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(Method) == sizeof(Representation));
  Representation r;
  std::memcpy(&r, &method, sizeof r);
  return (r.pointer - 1) / sizeof(void*);
}

struct Result {};  // any result type: the slots of a generic interface do not depend on it

TEST(WinRtSlots, MatchThePublishedInterfaceDefinitions) {
  EXPECT_EQ(slot(&IUnknown::Release), 2u);  // the measure itself

  EXPECT_EQ(slot(&IBluetoothLEDeviceStatics::FromIdAsync), 6u);
  EXPECT_EQ(slot(&IBluetoothLEDeviceStatics2::GetDeviceSelectorFromPairingState), 6u);
  EXPECT_EQ(slot(&IBluetoothLEDevice::get_Name), 7u);
  EXPECT_EQ(slot(&IBluetoothLEDevice::get_ConnectionStatus), 9u);
  EXPECT_EQ(slot(&IBluetoothLEDevice::get_BluetoothAddress), 10u);
  EXPECT_EQ(slot(&IBluetoothLEDevice2::get_Appearance), 7u);
  EXPECT_EQ(slot(&IBluetoothLEDevice3::GetGattServicesForUuidWithCacheModeAsync), 11u);
  EXPECT_EQ(slot(&IBluetoothLEAppearance::get_RawValue), 6u);

  EXPECT_EQ(slot(&IBluetoothDeviceStatics::FromIdAsync), 6u);
  EXPECT_EQ(slot(&IBluetoothDeviceStatics2::GetDeviceSelectorFromPairingState), 6u);
  EXPECT_EQ(slot(&IBluetoothDevice::get_Name), 8u);
  EXPECT_EQ(slot(&IBluetoothDevice::get_ClassOfDevice), 9u);
  EXPECT_EQ(slot(&IBluetoothDevice::get_ConnectionStatus), 12u);
  EXPECT_EQ(slot(&IBluetoothDevice::get_BluetoothAddress), 13u);
  EXPECT_EQ(slot(&IBluetoothClassOfDevice::get_RawValue), 6u);

  EXPECT_EQ(slot(&IDeviceInformationStatics::FindAllAsyncAqsFilter), 10u);
  EXPECT_EQ(slot(&IDeviceInformation::get_Id), 6u);

  EXPECT_EQ(slot(&IGattServiceUuidsStatics::get_Battery), 6u);
  EXPECT_EQ(slot(&IGattCharacteristicUuidsStatics::get_BatteryLevel), 6u);
  EXPECT_EQ(slot(&IGattDeviceServicesResult::get_Status), 6u);
  EXPECT_EQ(slot(&IGattDeviceServicesResult::get_Services), 8u);
  EXPECT_EQ(slot(&IGattDeviceService3::GetCharacteristicsForUuidWithCacheModeAsync), 14u);
  EXPECT_EQ(slot(&IGattCharacteristicsResult::get_Status), 6u);
  EXPECT_EQ(slot(&IGattCharacteristicsResult::get_Characteristics), 8u);
  EXPECT_EQ(slot(&IGattCharacteristic::ReadValueWithCacheModeAsync), 15u);
  EXPECT_EQ(slot(&IGattCharacteristic::get_Uuid), 11u);
  EXPECT_EQ(slot(&IGattCharacteristic::get_PresentationFormats), 13u);
  EXPECT_EQ(slot(&IGattDeviceService3::GetCharacteristicsWithCacheModeAsync), 12u);
  EXPECT_EQ(slot(&IGattPresentationFormat::get_FormatType), 6u);
  EXPECT_EQ(slot(&IGattPresentationFormat::get_Exponent), 7u);
  EXPECT_EQ(slot(&IGattPresentationFormat::get_Unit), 8u);
  EXPECT_EQ(slot(&IGattPresentationFormat::get_Namespace), 9u);
  EXPECT_EQ(slot(&IGattPresentationFormat::get_Description), 10u);
  EXPECT_EQ(slot(&IGattReadResult::get_Status), 6u);
  EXPECT_EQ(slot(&IGattReadResult::get_Value), 7u);

  EXPECT_EQ(slot(&IBuffer::get_Length), 7u);
  EXPECT_EQ(slot(&IDataReaderStatics::FromBuffer), 6u);
  EXPECT_EQ(slot(&IDataReader::ReadByte), 13u);
  EXPECT_EQ(slot(&IClosable::Close), 6u);

  EXPECT_EQ(slot(&IAsyncInfo::get_Status), 7u);
  EXPECT_EQ(slot(&IAsyncInfo::Cancel), 9u);
  EXPECT_EQ(slot(&IAsyncOperation<Result>::put_Completed), 6u);
  EXPECT_EQ(slot(&IAsyncOperation<Result>::GetResults), 8u);
  EXPECT_EQ(slot(&IAsyncCompletedHandler::Invoke), 3u);
  EXPECT_EQ(slot(&IVectorView<Result>::GetAt), 6u);
  EXPECT_EQ(slot(&IVectorView<Result>::get_Size), 7u);
}

TEST(WinRtSlots, MatchTheAdvertisementWatchersPublishedDefinitions) {
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::get_Status), 10u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::put_ScanningMode), 12u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::put_AdvertisementFilter), 16u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::Start), 17u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::Stop), 18u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::add_Received), 19u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementWatcher::remove_Received), 20u);
  EXPECT_EQ(slot(&IAdvertisementReceivedHandler::Invoke), 3u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementReceivedEventArgs::get_RawSignalStrengthInDBm), 6u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementReceivedEventArgs::get_BluetoothAddress), 7u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisementReceivedEventArgs::get_Advertisement), 10u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisement::get_ManufacturerData), 11u);
  EXPECT_EQ(slot(&IBluetoothLEAdvertisement::GetManufacturerDataByCompanyId), 13u);
  EXPECT_EQ(slot(&IBluetoothLEManufacturerData::get_CompanyId), 6u);
  EXPECT_EQ(slot(&IBluetoothLEManufacturerData::get_Data), 8u);
  EXPECT_EQ(slot(&IBufferByteAccess::Buffer), 3u);
}

}  // namespace
}  // namespace quorrel::win::abi
