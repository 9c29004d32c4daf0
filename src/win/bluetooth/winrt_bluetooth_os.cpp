/*
 * Answers the scan's questions about the system from two sources. Device node queries go to the
 * configuration manager helpers, except that an enumerator with a named node list is answered from
 * that list. Paired devices come from the Runtime: a selector for the radio is turned into a list
 * of ids, and an id opens a device object that does the further reading.
 */
#include "win/bluetooth/winrt_bluetooth_os.h"

#include "win/bluetooth/cfgmgr_device_nodes.h"
#include "win/bluetooth/named_device_nodes.h"
#include "win/bluetooth/winrt_bluetooth_devices.h"
#include "win/runtime/winrt_async.h"

namespace quorrel::win {

std::optional<std::uint32_t> WinBluetoothOs::device_id_list_size(const char16_t* enumerator) {
  // Both list functions try the named nodes first, so the size and the list for one enumerator
  // come from the same source.
  if (const auto named = named_device_nodes(enumerator)) {
    return static_cast<std::uint32_t>(named->size());
  }
  return cm_device_id_list_size(enumerator);
}

std::optional<std::u16string> WinBluetoothOs::device_id_list(const char16_t* enumerator,
                                                             std::uint32_t length) {
  if (auto named = named_device_nodes(enumerator)) {
    // The list must fit the length the caller passes, normally the size reported before; a list
    // that no longer fits gives nullopt instead of being cut.
    if (named->size() > length) return std::nullopt;
    // Pads to exactly the requested length: 40 characters with a length of 64 gain 24 NULs.
    named->resize(length, u'\0');
    return named;
  }
  return cm_device_id_list(enumerator, length);
}

std::optional<std::uint32_t> WinBluetoothOs::locate_dev_node(const char16_t* instance_id) {
  return cm_locate_dev_node(instance_id);
}

std::optional<DeviceIds> WinBluetoothOs::device_ids(std::uint32_t dev_inst) {
  return cm_device_ids(dev_inst);
}

std::optional<DevNodeProperty> WinBluetoothOs::battery_property(std::uint32_t dev_inst) {
  return cm_battery_property(dev_inst);
}

std::optional<HString> WinBluetoothOs::device_selector(BluetoothRadio radio) {
  HString selector;
  // Starts as a failure so that a missing factory takes the same exit as a failed call.
  HRESULT hr = E_FAIL;
  if (radio == BluetoothRadio::low_energy) {
    if (auto* statics = factories_.le_device_selectors()) {
      hr = statics->GetDeviceSelectorFromPairingState(true, selector.put());
    }
  } else if (auto* statics = factories_.classic_device_selectors()) {
    hr = statics->GetDeviceSelectorFromPairingState(true, selector.put());
  }
  if (FAILED(hr)) return std::nullopt;
  return selector;
}

// All or nothing: an entry that cannot be read discards the list, so a partial list is never taken
// for the full set. No paired devices gives an empty vector.
std::optional<std::vector<std::u16string>> WinBluetoothOs::paired_device_ids(BluetoothRadio radio) {
  const auto selector = device_selector(radio);
  if (!selector) return std::nullopt;
  auto* statics = factories_.device_information();
  if (statics == nullptr) return std::nullopt;
  ComPtr<abi::IAsyncOperation<abi::IVectorView<abi::IDeviceInformation>>> operation;
  const auto collection =
      await_result(statics->FindAllAsyncAqsFilter(selector->get(), operation.put()), operation);
  UINT32 size = 0;
  if (!collection || FAILED(collection->get_Size(&size))) return std::nullopt;
  std::vector<std::u16string> ids;
  ids.reserve(size);
  for (UINT32 i = 0; i < size; ++i) {
    ComPtr<abi::IDeviceInformation> info;
    HString id;
    if (FAILED(collection->GetAt(i, info.put())) || !info || FAILED(info->get_Id(id.put()))) {
      return std::nullopt;
    }
    ids.emplace_back(id.view());
  }
  return ids;
}

std::unique_ptr<LeDeviceOs> WinBluetoothOs::open_le_device(std::u16string_view id) {
  auto* statics = factories_.le_device();
  const auto id_string = HString::create(id);
  if (statics == nullptr || !id_string) return nullptr;
  ComPtr<abi::IAsyncOperation<abi::IBluetoothLEDevice>> operation;
  auto device = await_result(statics->FromIdAsync(id_string->get(), operation.put()), operation);
  if (!device) return nullptr;
  // The device keeps a reference to factories_, which must therefore outlive it.
  return std::make_unique<WinLeDevice>(std::move(device), factories_);
}

std::unique_ptr<ClassicDeviceOs> WinBluetoothOs::open_classic_device(std::u16string_view id) {
  auto* statics = factories_.classic_device();
  const auto id_string = HString::create(id);
  if (statics == nullptr || !id_string) return nullptr;
  ComPtr<abi::IAsyncOperation<abi::IBluetoothDevice>> operation;
  auto device = await_result(statics->FromIdAsync(id_string->get(), operation.put()), operation);
  if (!device) return nullptr;
  // Takes no factories, since a classic device does no GATT lookups or buffer reads.
  return std::make_unique<WinClassicDevice>(std::move(device));
}

}  // namespace quorrel::win
