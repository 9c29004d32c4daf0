#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

// The records of a history text, in file order, or nothing when the text is not a valid
// history file. Each loaded entry is disconnected with an unreadable battery.
std::optional<std::vector<Device>> parse_device_history(std::string_view text);
// Pretty JSON with the seven stored fields per device, and "batteries" for a device with more
// than one battery; "[]" for an empty table.
std::string serialize_device_history(const std::vector<Device>& devices);

// Never fails: any problem gives an empty list, and the file is left as is.
std::vector<Device> load_device_history();
// Creates the data folder and replaces the file whole; false when the file was not replaced.
bool save_device_history(const std::vector<Device>& devices);

}  // namespace quorrel
