#include "win/bluetooth/cfgmgr_device_nodes.h"

#include <windows.h>
// cfgmgr32.h needs the types above first.
#include <cfgmgr32.h>
#include <devpropdef.h>

namespace quorrel::win {

namespace {

constexpr ULONG kPresentNodesOfEnumerator =
    CM_GETIDLIST_FILTER_ENUMERATOR | CM_GETIDLIST_FILTER_PRESENT;

// The battery level Windows keeps on a Bluetooth device node, in percent.
constexpr DEVPROPKEY kBatteryLevelKey = {
    {0x104ea319, 0x6ee2, 0x4701, {0xbd, 0x47, 0x8d, 0xdb, 0xf4, 0x25, 0xbb, 0xe5}}, 2};

const wchar_t* wide(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }

}  // namespace

std::optional<std::uint32_t> cm_device_id_list_size(const char16_t* enumerator) {
  ULONG length = 0;
  if (CM_Get_Device_ID_List_SizeW(&length, wide(enumerator), kPresentNodesOfEnumerator) !=
      CR_SUCCESS) {
    return std::nullopt;
  }
  return length;
}

std::optional<std::u16string> cm_device_id_list(const char16_t* enumerator, std::uint32_t length) {
  std::u16string list(length, u'\0');
  // A list that grew since its size was asked for no longer fits and fails here.
  if (CM_Get_Device_ID_ListW(wide(enumerator), reinterpret_cast<PWCHAR>(list.data()), length,
                             kPresentNodesOfEnumerator) != CR_SUCCESS) {
    return std::nullopt;
  }
  return list;
}

std::optional<std::uint32_t> cm_locate_dev_node(const char16_t* instance_id) {
  DEVINST dev_inst = 0;
  if (CM_Locate_DevNodeW(&dev_inst, const_cast<DEVINSTID_W>(wide(instance_id)),
                         CM_LOCATE_DEVNODE_NORMAL) != CR_SUCCESS) {
    return std::nullopt;
  }
  return dev_inst;
}

std::optional<DevNodeProperty> cm_battery_property(std::uint32_t dev_inst) {
  DevNodeProperty property;
  DEVPROPTYPE type = 0;
  ULONG size = static_cast<ULONG>(property.bytes.size());
  if (CM_Get_DevNode_PropertyW(dev_inst, &kBatteryLevelKey, &type, property.bytes.data(), &size,
                               0) != CR_SUCCESS) {
    return std::nullopt;
  }
  property.type = type;
  property.size = size;
  return property;
}

}  // namespace quorrel::win
