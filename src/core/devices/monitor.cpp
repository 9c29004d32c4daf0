#include "core/devices/monitor.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "core/devices/device_alerts.h"
#include "core/text/text.h"
#include "core/text/unicode_lower.h"

namespace quorrel {
namespace {

// The history of every battery after the first, in the reading's order, each carrying on from
// the entry with its key.
std::vector<BatteryHistory> merge_other_batteries(const std::vector<BatteryHistory>& previous,
                                                  const DeviceReading& reading,
                                                  std::uint64_t now) {
  std::vector<BatteryHistory> merged;
  for (std::size_t i = 1; i < reading.batteries.size(); ++i) {
    BatteryHistory entry;
    entry.key = battery_key(reading.batteries, i);
    for (const BatteryHistory& known : previous) {
      if (known.key == entry.key) {
        entry = known;
        break;
      }
    }
    const BatteryState& state = reading.batteries[i].state;
    if (reading.connected && state.has_level()) {
      entry.last_level = state.level;
      entry.last_seen = now;
    }
    merged.push_back(std::move(entry));
  }
  return merged;
}

}  // namespace

std::uint64_t parse_poll_interval(const std::optional<std::string>& value) {
  constexpr std::uint64_t kDefault = 60;
  if (!value) return kDefault;
  std::string_view digits = *value;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return kDefault;
  std::uint64_t seconds = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return kDefault;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (seconds > (UINT64_MAX - digit) / 10) return kDefault;
    seconds = seconds * 10 + digit;
  }
  return std::max<std::uint64_t>(seconds, 1);
}

bool wants_fake_source(const std::optional<std::string>& value) {
  return value && !trim_unicode_whitespace(*value).empty();
}

std::vector<Device> merge_readings(const std::vector<Device>& previous,
                                   const std::vector<DeviceReading>& readings, std::uint64_t now) {
  // A history file may hold an id twice; the first entry is the device's history.
  std::unordered_map<std::string_view, const Device*> history;
  history.reserve(previous.size());
  for (const Device& device : previous) history.emplace(device.id, &device);

  std::unordered_set<std::string_view> taken;
  taken.reserve(readings.size());
  std::vector<Device> table;
  table.reserve(readings.size());
  for (const DeviceReading& reading : readings) {
    if (!taken.insert(reading.id).second) continue;
    Device device;
    device.id = reading.id;
    device.name = reading.name;
    device.kind = reading.kind;
    device.le = reading.le;
    device.connected = reading.connected;
    device.battery = reading.battery;
    if (const auto known = history.find(reading.id); known != history.end()) {
      device.last_level = known->second->last_level;
      device.last_seen = known->second->last_seen;
      device.armed = known->second->armed;
    }
    if (reading.connected && reading.battery.has_level()) {
      device.last_level = reading.battery.level;
      device.last_seen = now;
    }
    device.batteries = reading.batteries;
    if (reading.batteries.empty()) {
      // Nothing said about the batteries this poll (out of reach, or the headline was all
      // there was): what is known of the others stays.
      if (const auto known = history.find(reading.id); known != history.end()) {
        device.other_batteries = known->second->other_batteries;
      }
    } else {
      device.other_batteries = merge_other_batteries(
          history.contains(reading.id) ? history.at(reading.id)->other_batteries
                                       : std::vector<BatteryHistory>{},
          reading, now);
    }
    table.push_back(std::move(device));
  }
  return table;
}

void sort_device_table(std::vector<Device>& table) {
  // Lower-case each name once, then sort positions and move the entries into place.
  std::vector<std::string> keys;
  keys.reserve(table.size());
  for (const Device& device : table) keys.push_back(to_lower_unicode(device.name));
  std::vector<std::size_t> order(table.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (table[a].connected != table[b].connected) return table[a].connected;
    return keys[a] < keys[b];  // byte order of UTF-8, a proper prefix first
  });
  std::vector<Device> sorted;
  sorted.reserve(table.size());
  for (const std::size_t i : order) sorted.push_back(std::move(table[i]));
  table = std::move(sorted);
}

bool device_table_changed(const std::vector<Device>& previous, const std::vector<Device>& next) {
  return previous != next;
}

bool apply_scan(SharedData& shared, const std::vector<DeviceReading>& readings, std::uint64_t now) {
  std::vector<Device> table = merge_readings(shared.devices, readings, now);
  sort_device_table(table);
  std::vector<Alert> alerts =
      apply_alert_rules(table, shared.alert_settings, shared.threshold, shared.alert_memories);
  const bool changed = device_table_changed(shared.devices, table);
  shared.devices = std::move(table);
  shared.pending_alerts.insert(shared.pending_alerts.end(), std::make_move_iterator(alerts.begin()),
                               std::make_move_iterator(alerts.end()));
  return changed;
}

std::optional<std::chrono::steady_clock::time_point> poll_deadline(
    std::chrono::steady_clock::time_point now, std::uint64_t seconds) {
  using Duration = std::chrono::steady_clock::duration;
  constexpr auto kTicksPerSecond = static_cast<std::uint64_t>(
      std::chrono::duration_cast<Duration>(std::chrono::seconds(1)).count());
  const auto room = static_cast<std::uint64_t>(
      std::chrono::steady_clock::time_point::max().time_since_epoch().count() -
      now.time_since_epoch().count());
  if (now.time_since_epoch().count() < 0 || seconds > room / kTicksPerSecond) return std::nullopt;
  return now + Duration(static_cast<Duration::rep>(seconds * kTicksPerSecond));
}

void run_monitor(DeviceSource& source, std::uint64_t poll_interval, PollReceiver requests,
                 std::shared_ptr<SharedState> shared, MonitorHooks hooks) {
  // A write another program's open handle refused (a virus scanner, a backup) is tried again at
  // the next poll even when nothing changed: otherwise a steady table would never be remembered.
  bool unsaved = false;
  for (;;) {
    // The scan can block for seconds on the OS; it never runs under the lock.
    const std::optional<std::vector<DeviceReading>> readings = source.scan();
    std::uint64_t now = 0;
    bool save = false;
    std::optional<std::vector<Device>> polled;  // written to disk outside the lock
    shared->with_lock([&](SharedData& data) {
      if (readings) {
        now = hooks.unix_now();
        save = apply_scan(data, *readings, now) || unsaved;
        if (save || hooks.record_levels) polled = data.devices;
      }
      data.scanned = true;
      ++data.polls_finished;
    });
    // Only this thread writes the history, so writes outside the lock keep their order.
    if (save) unsaved = !hooks.save_history(*polled);
    if (hooks.post_refresh) hooks.post_refresh();
    if (hooks.request_repaint) hooks.request_repaint();
    if (polled && hooks.record_levels) hooks.record_levels(*polled, now);

    const auto deadline = poll_deadline(hooks.monotonic_now(), poll_interval);
    if (requests.receive(deadline) == PollReceiver::Result::Closed) return;
    requests.drain();  // a burst of requests is one more poll
  }
}

}  // namespace quorrel
