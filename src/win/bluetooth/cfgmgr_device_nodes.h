#pragma once
// The configuration manager calls behind the battery map: device instance IDs of an enumerator
// and the battery-level property of a device node.

#include <cstdint>
#include <optional>
#include <string>

#include "core/devices/bluetooth_os.h"

namespace quorrel::win {

std::optional<std::uint32_t> cm_device_id_list_size(const char16_t* enumerator);
std::optional<std::u16string> cm_device_id_list(const char16_t* enumerator, std::uint32_t length);
std::optional<std::uint32_t> cm_locate_dev_node(const char16_t* instance_id);
std::optional<DevNodeProperty> cm_battery_property(std::uint32_t dev_inst);
// The Device ID record's vendor and product id Windows keeps on a Bluetooth device node
// (System.DeviceInterface.Bluetooth.VendorId and ProductId: {2bd67d8b-8beb-48d5-87e0-
// 6cda3428040a}, 7 and 8, UInt16, as Windows 10 numbers them); nothing unless both read.
std::optional<DeviceIds> cm_device_ids(std::uint32_t dev_inst);

}  // namespace quorrel::win
