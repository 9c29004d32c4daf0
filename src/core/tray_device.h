#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/device.h"

namespace quorrel {

// The device whose level the tray icon shows: the wanted id if the table holds it, else the
// first device with a level now or remembered, else the first device; nothing for an empty table.
const Device* select_tray_device(const std::vector<Device>& table,
                                 const std::optional<std::string>& wanted_id);

}  // namespace quorrel
