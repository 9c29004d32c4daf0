/*
 * Builds status reports from a live table or from the remembered devices on disk. Both ways end in
 * status_report, which adds the estimates, and then load the user's names.
 */
#include "core/status/status_sources.h"

#include <algorithm>
#include <string>

#include "core/base/system.h"
#include "core/history/device_history.h"
#include "core/history/time_left.h"
#include "core/names/device_names.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {

StatusReport status_report(std::vector<Device> devices, std::uint64_t now,
                           const LevelHistories& histories) {
  StatusReport report;
  report.now = now;
  for (const Device& device : devices) {
    // Without a current level, or while a battery charges, a time until empty would mean nothing,
    // so the device gets no entry in empty_at.
    if (!device.connected || !device.battery.has_level() || any_charging(device.batteries)) {
      continue;
    }
    const auto logged = histories.find(device.id);
    if (logged == histories.end()) continue;
    if (const auto empty_at = estimate_empty_time(logged->second)) {
      report.empty_at.emplace(device.id, *empty_at);
    }
  }
  // Moved only after the loop, which still reads the devices.
  report.devices = std::move(devices);
  return report;
}

StatusReport status_report_with_log(std::vector<Device> devices, std::uint64_t now) {
  // Worked out before the table is moved away in the next statement; it also spares reading the
  // log when no estimate could come of it.
  const bool any_connected = std::any_of(devices.begin(), devices.end(),
                                         [](const Device& device) { return device.connected; });
  StatusReport report = status_report(std::move(devices), now,
                                      any_connected ? load_level_histories(now) : LevelHistories{});
  report.names = load_device_names().names;
  return report;
}

std::optional<StatusReport> status_report_from_files(std::uint64_t now) {
  const std::optional<std::string> text = read_file(devices_path());
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  std::optional<std::vector<Device>> devices = parse_device_history(*text);
  if (!devices) return std::nullopt;
  // No histories are passed, so empty_at stays empty.
  StatusReport report = status_report(std::move(*devices), now, {});
  report.names = load_device_names().names;
  return report;
}

}  // namespace quorrel
