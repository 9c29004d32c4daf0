#pragma once
// The monitor thread: scan, merge into the device table, warn, remember, notify, wait.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/devices/device.h"
#include "core/devices/poll_channel.h"
#include "core/devices/shared_state.h"

namespace quorrel {

// Seconds between polls from BT_POLL_SECS: an optional "+" and decimal digits only, 0 raised
// to 1; anything else, an overflow or an unset variable gives 60.
std::uint64_t parse_poll_interval(const std::optional<std::string>& value);

// Whether BT_FAKE_DEVICES selects the simulated devices: set and not blank.
bool wants_fake_source(const std::optional<std::string>& value);

// The new table of a successful scan: the first reading of an id wins, history comes from the
// previous table, a connected reading with a level is recorded as seen `now`.
std::vector<Device> merge_readings(const std::vector<Device>& previous,
                                   const std::vector<DeviceReading>& readings, std::uint64_t now);

// Connected devices first, then by lower-cased name; equal keys keep their order.
void sort_device_table(std::vector<Device>& table);

bool device_table_changed(const std::vector<Device>& previous, const std::vector<Device>& next);

// One successful poll under the lock: merge, sort, warn, replace the table. Returns whether the
// table changed (and so must be written).
bool apply_scan(SharedData& shared, const std::vector<DeviceReading>& readings, std::uint64_t now);

// `now + seconds` on the monotonic clock, or nothing when that cannot be represented.
std::optional<std::chrono::steady_clock::time_point> poll_deadline(
    std::chrono::steady_clock::time_point now, std::uint64_t seconds);

struct MonitorHooks {
  std::function<std::uint64_t()> unix_now;
  std::function<std::chrono::steady_clock::time_point()> monotonic_now =
      [] { return std::chrono::steady_clock::now(); };
  // Outside the lock; false when the table was not written, so the next poll writes it again.
  std::function<bool(const std::vector<Device>&)> save_history;
  std::function<void()> post_refresh;     // to the tray window, when there is one
  std::function<void()> request_repaint;  // of the main window
  // After a successful poll, outside the lock: the new table and the poll's time.
  std::function<void(const std::vector<Device>&, std::uint64_t)> record_levels;
  // After every poll, failed scans included, outside the lock: the table, the time, whether the
  // poll changed the table, and whether the levels are shared with other programs.
  std::function<void(const std::vector<Device>&, std::uint64_t, bool, bool)> publish_status;
};

// Runs until every sender of `requests` is gone.
void run_monitor(DeviceSource& source, std::uint64_t poll_interval, PollReceiver requests,
                 std::shared_ptr<SharedState> shared, MonitorHooks hooks);

}  // namespace quorrel
