/*
 * Picks a device's display name. The returned reference points into the report or the device and
 * must not outlive them.
 */
#include "core/status/status_report.h"

namespace quorrel {

const std::string& shown_name(const StatusReport& report, const Device& device) {
  const auto own = report.names.find(device.id);
  return own != report.names.end() && !own->second.empty() ? own->second : device.name;
}

}  // namespace quorrel
