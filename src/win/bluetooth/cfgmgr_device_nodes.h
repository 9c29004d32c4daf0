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

}  // namespace quorrel::win
