#include "win/bluetooth/cfgmgr_device_nodes.h"

#include <windows.h>
// cfgmgr32.h needs the types above first.
#include <cfgmgr32.h>
#include <devpropdef.h>

#include <optional>

#include "win/system/system_library.h"

namespace quorrel::win {

namespace {

constexpr ULONG kPresentNodesOfEnumerator =
    CM_GETIDLIST_FILTER_ENUMERATOR | CM_GETIDLIST_FILTER_PRESENT;

// The battery level Windows keeps on a Bluetooth device node, in percent.
constexpr DEVPROPKEY kBatteryLevelKey = {
    {0x104ea319, 0x6ee2, 0x4701, {0xbd, 0x47, 0x8d, 0xdb, 0xf4, 0x25, 0xbb, 0xe5}}, 2};

constexpr GUID kBluetoothProperties = {
    0x2bd67d8b, 0x8beb, 0x48d5, {0x87, 0xe0, 0x6c, 0xda, 0x34, 0x28, 0x04, 0x0a}};
constexpr DEVPROPKEY kVendorIdKey = {kBluetoothProperties, 7};
constexpr DEVPROPKEY kProductIdKey = {kBluetoothProperties, 8};

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

// cfgmgr32.dll is not one of the libraries Windows always takes from the system folder, so it is
// not imported (the loader would look beside the program first) but loaded from there.
struct ConfigurationManager {
  decltype(&CM_Get_Device_ID_List_SizeW) id_list_size;
  decltype(&CM_Get_Device_ID_ListW) id_list;
  decltype(&CM_Locate_DevNodeW) locate_node;
  decltype(&CM_Get_DevNode_PropertyW) node_property;
};

std::optional<ConfigurationManager> load() {
  const SystemLibrary library(L"cfgmgr32.dll");
  ConfigurationManager api{};
  if (!library.find("CM_Get_Device_ID_List_SizeW", api.id_list_size) ||
      !library.find("CM_Get_Device_ID_ListW", api.id_list) ||
      !library.find("CM_Locate_DevNodeW", api.locate_node) ||
      !library.find("CM_Get_DevNode_PropertyW", api.node_property)) {
    return std::nullopt;
  }
  return api;
}

// Missing, every call fails as a call of the library would, and the battery map stays empty.
const ConfigurationManager* configuration_manager() {
  static const std::optional<ConfigurationManager> loaded = load();
  return loaded ? &*loaded : nullptr;
}

}  // namespace

std::optional<std::uint32_t> cm_device_id_list_size(const char16_t* enumerator) {
  const ConfigurationManager* cm = configuration_manager();
  ULONG length = 0;
  if (cm == nullptr || cm->id_list_size(&length, wide(enumerator), kPresentNodesOfEnumerator) !=
      CR_SUCCESS) {
    return std::nullopt;
  }
  return length;
}

std::optional<std::u16string> cm_device_id_list(const char16_t* enumerator, std::uint32_t length) {
  const ConfigurationManager* cm = configuration_manager();
  if (cm == nullptr) return std::nullopt;
  std::u16string list(length, u'\0');
  // A list that grew since its size was asked for no longer fits and fails here.
  if (cm->id_list(wide(enumerator), reinterpret_cast<PWCHAR>(list.data()), length,
                             kPresentNodesOfEnumerator) != CR_SUCCESS) {
    return std::nullopt;
  }
  return list;
}

std::optional<std::uint32_t> cm_locate_dev_node(const char16_t* instance_id) {
  const ConfigurationManager* cm = configuration_manager();
  DEVINST dev_inst = 0;
  if (cm == nullptr || cm->locate_node(&dev_inst, const_cast<DEVINSTID_W>(wide(instance_id)),
                         CM_LOCATE_DEVNODE_NORMAL) != CR_SUCCESS) {
    return std::nullopt;
  }
  return dev_inst;
}

std::optional<DevNodeProperty> cm_battery_property(std::uint32_t dev_inst) {
  const ConfigurationManager* cm = configuration_manager();
  if (cm == nullptr) return std::nullopt;
  DevNodeProperty property;
  DEVPROPTYPE type = 0;
  ULONG size = static_cast<ULONG>(property.bytes.size());
  if (cm->node_property(dev_inst, &kBatteryLevelKey, &type, property.bytes.data(), &size,
                               0) != CR_SUCCESS) {
    return std::nullopt;
  }
  property.type = type;
  property.size = size;
  return property;
}

namespace {

std::optional<std::uint16_t> uint16_property(const ConfigurationManager& cm, std::uint32_t dev_inst,
                                             const DEVPROPKEY& key) {
  DEVPROPTYPE type = 0;
  std::uint16_t value = 0;
  ULONG size = sizeof value;
  if (cm.node_property(dev_inst, &key, &type, reinterpret_cast<PBYTE>(&value), &size, 0) !=
          CR_SUCCESS ||
      type != DEVPROP_TYPE_UINT16 || size != sizeof value) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<DeviceIds> cm_device_ids(std::uint32_t dev_inst) {
  const ConfigurationManager* cm = configuration_manager();
  if (cm == nullptr) return std::nullopt;
  const auto vendor = uint16_property(*cm, dev_inst, kVendorIdKey);
  const auto product = uint16_property(*cm, dev_inst, kProductIdKey);
  if (!vendor || !product) return std::nullopt;
  return DeviceIds{*vendor, *product};
}

}  // namespace quorrel::win
