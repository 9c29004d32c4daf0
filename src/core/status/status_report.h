#pragma once
// What other programs are told of the devices: the status file, `quorrel --status` and its
// table. Built from the device table alone, so that a running instance and a reader of the
// files when none runs give the same answer for the same table.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

// The status file's format; raised only by a change that would mislead a reader of the old one.
inline constexpr int kStatusFormatVersion = 1;

struct StatusReport {
  std::vector<Device> devices;  // in the table's order
  std::uint64_t now = 0;
  // When each device's battery reaches 0 % by the trend of its logged levels, by device id.
  std::map<std::string, std::uint64_t, std::less<>> empty_at;
  // The user's own names, by device id; a device without one goes by the system's name.
  std::map<std::string, std::string, std::less<>> names;
};

// The name to show for the device: the user's when there is one.
const std::string& shown_name(const StatusReport& report, const Device& device);

}  // namespace quorrel
