#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

// The device whose level the tray icon shows: the wanted id if the table holds it, else the
// first device with a level now or remembered, else the first device; nothing for an empty table.
const Device* select_tray_device(const std::vector<Device>& table,
                                 const std::optional<std::string>& wanted_id);

// More icons than this would crowd the notification area; the rest stay in the main icon's
// tooltip and menu.
inline constexpr std::size_t kMaxDeviceIcons = 8;

// The devices that get an icon of their own beside the main one: connected, with a level, not
// the one the main icon shows, in table order (which is the order of first appearance), at most
// kMaxDeviceIcons.
std::vector<const Device*> devices_with_own_icon(const std::vector<Device>& table,
                                                 const std::optional<std::string>& wanted_id);

// A device icon's identity, the same across restarts and reconnections: a name-based GUID
// from the device id and the installation (the shell ties a GUID to one executable path), in
// the byte order of the GUID record's fields (Data1..Data3 as numbers, Data4 as bytes).
struct IconGuid {
  std::uint32_t data1 = 0;
  std::uint16_t data2 = 0;
  std::uint16_t data3 = 0;
  std::array<std::uint8_t, 8> data4{};

  friend bool operator==(const IconGuid&, const IconGuid&) = default;
};
IconGuid device_icon_guid(std::string_view device_id, std::string_view installation);

}  // namespace quorrel
