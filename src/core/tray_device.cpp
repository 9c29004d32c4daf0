/*
 * Chooses one device from the table in order of preference and returns a pointer into that vector,
 * so the result must not outlive the table or a change to it.
 */
#include "core/tray_device.h"

#include <algorithm>

namespace quorrel {

const Device* select_tray_device(const std::vector<Device>& table,
                                 const std::optional<std::string>& wanted_id) {
  if (table.empty()) return nullptr;
  if (wanted_id) {
    const auto wanted = std::find_if(table.begin(), table.end(),
                                     [&](const Device& d) { return d.id == *wanted_id; });
    // An id no longer in the table falls through to the automatic choice.
    if (wanted != table.end()) return &*wanted;
  }
  const auto with_level = std::find_if(table.begin(), table.end(), [](const Device& d) {
    return (d.connected && d.battery.has_level()) || d.last_level.has_value();
  });
  return with_level != table.end() ? &*with_level : &table.front();
}

}  // namespace quorrel
