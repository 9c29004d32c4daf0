// The IIDs of generic interface instances are UUIDs version 5 over the instance's type signature
// in the Windows Runtime's namespace; recomputing them catches a wrong constant, and building the
// signatures from our interfaces' IIDs catches a wrong argument IID as well.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "sha1.h"
#include "win/bluetooth/winrt_advertisement_abi.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"
#include "win/notifications/toast_abi.h"

namespace quorrel::win {
namespace {

// Gives the same lower-case form without braces as instance_iid, so the two can be compared as
// strings. The 36 characters and the closing zero fit the buffer.
std::string text(const GUID& g) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%08lx-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return buffer;
}

// Hashes the namespace bytes followed by the signature's characters, with no closing zero, and
// keeps the first 16 of the 20 digest bytes. They are printed in digest order, which matches how
// text prints a GUID's fields.
std::string instance_iid(const std::string& signature) {
  // 11f47ad5-7b73-42c0-abae-878b1e16adee in network byte order.
  std::vector<std::uint8_t> message = {0x11, 0xf4, 0x7a, 0xd5, 0x7b, 0x73, 0x42, 0xc0,
                                       0xab, 0xae, 0x87, 0x8b, 0x1e, 0x16, 0xad, 0xee};
  message.insert(message.end(), signature.begin(), signature.end());
  auto h = testing::sha1(message);
  // The high four bits become the version, 5: a byte 0xE7 turns into 0x57.
  h[6] = static_cast<std::uint8_t>((h[6] & 0x0F) | 0x50);
  // The top two bits become the variant, binary 10: 0xE1 turns into 0xA1, so the fourth group
  // starts with 8, 9, a or b.
  h[8] = static_cast<std::uint8_t>((h[8] & 0x3F) | 0x80);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer,
                "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", h[0], h[1],
                h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9], h[10], h[11], h[12], h[13], h[14],
                h[15]);
  return buffer;
}

// IIDs of the generic interfaces themselves, not of instances. They are written without braces
// because pinterface adds them, and in lower case because the hash depends on the exact
// characters.
const std::string kAsyncOperation = "9fc2b0bb-e446-44e2-aa61-9cab8f636af2";
const std::string kCompletedHandler = "fcdcf02c-e5d8-4478-915a-4d90b74b83a5";
const std::string kVectorView = "bbe1fa4c-b0e3-4583-baef-1f1b2e483e56";

// Appending rather than adding to a literal, which GCC 12 warns about wrongly.
std::string concat(std::initializer_list<std::string_view> parts) {
  // The views may point into temporaries such as the string text returns. Those live until the
  // caller's full expression ends, and by then their characters have been copied here.
  std::string joined;
  for (const std::string_view part : parts) joined.append(part);
  return joined;
}

// Takes a generic with a single argument: kAsyncOperation and "b1" give
// "pinterface({9fc2b0bb-e446-44e2-aa61-9cab8f636af2};b1)". The argument is inserted as it stands,
// so it must already be a signature.
std::string pinterface(const std::string& generic, const std::string& argument) {
  return concat({"pinterface({", generic, "};", argument, ")"});
}

// A class is signed by its full name and the signature of its default interface, which may itself
// be a pinterface.
std::string runtime_class(const std::string& name, const std::string& default_interface) {
  return concat({"rc(", name, ";", default_interface, ")"});
}

// The IID comes from the declarations under test, so a wrong one changes the hash of every
// signature built on it.
template <class I>
std::string interface_signature() {
  return concat({"{", text(iid_of<I>), "}"});
}

TEST(Sha1, MatchesKnownDigests) {
  auto hex = [](const std::string& s) {
    std::string out;
    char b[3];
    // The braces build a byte vector from the iterator pair.
    for (const std::uint8_t byte : testing::sha1({s.begin(), s.end()})) {
      std::snprintf(b, sizeof b, "%02x", byte);
      out += b;
    }
    return out;
  };
  // The empty message is hashed as one block of padding alone, while the 1000 bytes below are
  // padded to 1024 and run through 16 blocks, which checks the chaining.
  EXPECT_EQ(hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  EXPECT_EQ(hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(hex(std::string(1000, 'a')), "291e9a6c66994949b57ba5e650361e98fc36b1ba");
}

TEST(WinRtInstanceIid, MatchesAPublishedValue) {
  // IAsyncOperation<Boolean>, as the system headers publish it.
  EXPECT_EQ(instance_iid(pinterface(kAsyncOperation, "b1")),
            "cdb5efb3-5788-509d-9be1-71ccb8a3362a");
}

// Checks the operation and its completion handler, two generics instantiated over the same
// argument. Nothing ties TResult to result_class at compile time, so callers must pair them
// correctly.
template <class TResult>
void expect_async_iids(const std::string& result_class) {
  using abi::AsyncIids;
  EXPECT_EQ(text(iid_of<abi::IAsyncOperation<TResult>>),
            instance_iid(pinterface(kAsyncOperation, result_class)))
      << result_class;
  EXPECT_EQ(text(abi::completed_handler_iid<TResult>),
            instance_iid(pinterface(kCompletedHandler, result_class)))
      << result_class;
}

TEST(WinRtInstanceIid, MatchesEverySignatureTheScanUses) {
  using namespace abi;
  auto gatt = [](std::string_view name) {
    return concat({"Windows.Devices.Bluetooth.GenericAttributeProfile.", name});
  };
  const std::string device_information = runtime_class(
      "Windows.Devices.Enumeration.DeviceInformation", interface_signature<IDeviceInformation>());
  const std::string gatt_service =
      runtime_class(gatt("GattDeviceService"), interface_signature<IGattDeviceService>());
  const std::string gatt_characteristic =
      runtime_class(gatt("GattCharacteristic"), interface_signature<IGattCharacteristic>());

  expect_async_iids<IBluetoothLEDevice>(runtime_class("Windows.Devices.Bluetooth.BluetoothLEDevice",
                                                      interface_signature<IBluetoothLEDevice>()));
  expect_async_iids<IBluetoothDevice>(runtime_class("Windows.Devices.Bluetooth.BluetoothDevice",
                                                    interface_signature<IBluetoothDevice>()));
  // The operation's result is a collection class whose default interface is a vector view, so the
  // signature nests: an rc around a pinterface around the element's rc. The C++ type names only
  // the view.
  expect_async_iids<IVectorView<IDeviceInformation>>(
      runtime_class("Windows.Devices.Enumeration.DeviceInformationCollection",
                    pinterface(kVectorView, device_information)));
  expect_async_iids<IGattDeviceServicesResult>(runtime_class(
      gatt("GattDeviceServicesResult"), interface_signature<IGattDeviceServicesResult>()));
  expect_async_iids<IGattCharacteristicsResult>(runtime_class(
      gatt("GattCharacteristicsResult"), interface_signature<IGattCharacteristicsResult>()));
  expect_async_iids<IGattReadResult>(
      runtime_class(gatt("GattReadResult"), interface_signature<IGattReadResult>()));

  // Here the view itself is the instance, so its signature is hashed without the collection class
  // around it.
  EXPECT_EQ(text(iid_of<IVectorView<IDeviceInformation>>),
            instance_iid(pinterface(kVectorView, device_information)));
  EXPECT_EQ(text(iid_of<IVectorView<IGattDeviceService>>),
            instance_iid(pinterface(kVectorView, gatt_service)));
  EXPECT_EQ(text(iid_of<IVectorView<IGattCharacteristic>>),
            instance_iid(pinterface(kVectorView, gatt_characteristic)));
  const std::string presentation_format = runtime_class(
      gatt("GattPresentationFormat"), interface_signature<IGattPresentationFormat>());
  EXPECT_EQ(text(iid_of<IVectorView<IGattPresentationFormat>>),
            instance_iid(pinterface(kVectorView, presentation_format)));
}

TEST(WinRtInstanceIid, MatchesTheAdvertisementWatchersSignatures) {
  using namespace abi;
  // This generic takes two arguments, which is why its signatures are joined by hand below instead
  // of through pinterface.
  const std::string kTypedEventHandler = "9de1c534-6ae1-11e0-84e1-18a905bcc53f";
  auto advertisement = [](std::string_view name) {
    return concat({"Windows.Devices.Bluetooth.Advertisement.", name});
  };
  const std::string watcher = runtime_class(advertisement("BluetoothLEAdvertisementWatcher"),
                                            interface_signature<IBluetoothLEAdvertisementWatcher>());
  const std::string received =
      runtime_class(advertisement("BluetoothLEAdvertisementReceivedEventArgs"),
                    interface_signature<IBluetoothLEAdvertisementReceivedEventArgs>());
  const std::string manufacturer_data =
      runtime_class(advertisement("BluetoothLEManufacturerData"),
                    interface_signature<IBluetoothLEManufacturerData>());
  // The sender comes first and the event arguments second; swapping them would hash to a different
  // IID.
  EXPECT_EQ(text(iid_of<IAdvertisementReceivedHandler>),
            instance_iid(concat({"pinterface({", kTypedEventHandler, "};", watcher, ";", received,
                                 ")"})));
  EXPECT_EQ(text(iid_of<IVectorView<IBluetoothLEManufacturerData>>),
            instance_iid(pinterface(kVectorView, manufacturer_data)));
}

TEST(WinRtInstanceIid, MatchesTheToastActivatedHandler) {
  // TypedEventHandler<ToastNotification, Object>, built from our ToastNotification IID.
  const std::string typed_event_handler = "9de1c534-6ae1-11e0-84e1-18a905bcc53f";
  const std::string toast = runtime_class("Windows.UI.Notifications.ToastNotification",
                                          interface_signature<abi::IToastNotification>());
  // The second argument is a plain Object, which has no class name or IID in a signature and is
  // written as cinterface(IInspectable).
  EXPECT_EQ(text(iid_of<abi::IToastActivatedHandler>),
            instance_iid(concat({"pinterface({", typed_event_handler, "};", toast,
                                 ";cinterface(IInspectable))"})));
}

}  // namespace
}  // namespace quorrel::win
