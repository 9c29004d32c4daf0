/*
 * Writes the battery level log and reads it back as histories sorted by time. On the writing side,
 * record compacts first when needed, then picks the levels worth a line by comparing them with
 * last_, and appends them in one write. compact rebuilds last_ from the lines it keeps.
 * tail_whole_ ties the two together: nothing is appended while the file may end in a part of a
 * line.
 */
#include "core/history/level_log.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <unordered_set>

#include "core/base/system.h"
#include "core/history/level_csv.h"
#include "core/settings/paths.h"

namespace quorrel {
namespace {

constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kDay = 86400;

std::uint64_t seconds_before(std::uint64_t now, std::uint64_t seconds) {
  // Stops at 0, as the unsigned difference would wrap when `now` is the smaller.
  return now > seconds ? now - seconds : 0;
}

// Every id the table logs under, each with the level to log when it has one now.
template <typename Visit>
void for_each_logged_battery(const Device& device, Visit&& visit) {
  visit(std::string_view(device.id),
        device.connected && device.battery.has_level()
            ? std::optional<std::uint8_t>(device.battery.level)
            : std::nullopt);
  // The key at i goes with the reading at i + 1, as the device's first battery has no entry in
  // other_batteries. An id without a level is still visited, so that compact keeps the lines of a
  // disconnected device.
  for (std::size_t i = 0; i < device.other_batteries.size(); ++i) {
    const std::string id = battery_log_id(device.id, device.other_batteries[i].key);
    const std::size_t index = i + 1;
    const bool fresh = device.connected && index < device.batteries.size() &&
                       device.batteries[index].state.has_level();
    visit(std::string_view(id), fresh ? std::optional<std::uint8_t>(
                                            device.batteries[index].state.level)
                                      : std::nullopt);
  }
}

}  // namespace

std::string battery_log_id(std::string_view device_id, std::string_view key) {
  std::string id(device_id);
  id += '/';
  id += key;
  return id;
}

LevelHistories level_histories_from_text(std::string_view text, std::uint64_t since) {
  LevelHistories histories;
  for_each_level_line(text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
    if (time < since) return;
    auto found = histories.find(id);
    if (found == histories.end()) found = histories.try_emplace(std::string(id)).first;
    found->second.push_back({time, level});
  });
  // Lines are appended in time order unless the clock was set back.
  for (auto& [id, observations] : histories) {
    // Stable, so readings that share a second stay in file order.
    std::stable_sort(
        observations.begin(), observations.end(),
        [](const LevelObservation& a, const LevelObservation& b) { return a.time < b.time; });
  }
  return histories;
}

LevelHistories load_level_histories(std::uint64_t now) {
  const std::optional<std::string> text = read_file(levels_path());
  if (!text) return {};
  return level_histories_from_text(*text, seconds_before(now, kLevelHistorySeconds));
}

LevelLog::LevelLog(std::string folder)
    : folder_(std::move(folder)), path_(join_path(folder_, std::string(kLevelsFileName))) {}

void LevelLog::compact(const std::vector<Device>& table, std::uint64_t now) {
  next_compaction_ = now + kDay;
  // Cleared even when the file cannot be read, so each battery with a level is then logged afresh.
  last_.clear();
  const std::optional<std::string> text = read_file(path_);
  if (!text) {
    tail_whole_ = true;  // missing (or unreadable): nothing to keep, appends start it afresh
    return;
  }

  std::unordered_set<std::string> present;
  present.reserve(table.size());
  for (const Device& device : table) {
    for_each_logged_battery(device, [&](std::string_view id, std::optional<std::uint8_t>) {
      present.emplace(id);
    });
  }
  const std::uint64_t oldest = seconds_before(now, kLevelLogKeptSeconds);

  std::string kept;
  kept.reserve(text->size());
  for_each_level_line(*text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
    if (time < oldest || !present.contains(std::string(id))) return;
    append_level_line(kept, time, id, level);
    const auto [entry, added] = last_.try_emplace(std::string(id), Logged{level, time});
    // The later line in the file wins even if its time is the smaller, as after a clock set back.
    if (!added) entry->second = {level, time};
  });

  if (kept == *text || write_file_atomically(path_, kept)) {
    tail_whole_ = true;
  } else {
    // The old file stays; only a torn last line in it would spoil the next append.
    tail_whole_ = text->empty() || text->back() == '\n';
  }
}

bool LevelLog::record(const std::vector<Device>& table, std::uint64_t now) {
  // A clock set back by more than a day must not postpone the next compaction for as long.
  if (!tail_whole_ || now >= next_compaction_ || next_compaction_ > now + kDay) {
    compact(table, now);
  }
  if (!tail_whole_) return false;  // tried again at the next poll

  std::string lines;
  std::vector<std::pair<std::string, std::uint8_t>> logged;
  for (const Device& device : table) {
    for_each_logged_battery(device, [&](std::string_view id, std::optional<std::uint8_t> level) {
      if (!level) return;
      if (const auto last = last_.find(std::string(id)); last != last_.end()) {
        const Logged& seen = last->second;
        // A level of 80 logged at 1000 is left out up to 4600 and logged again at 4601. A last
        // time ahead of `now`, left by a clock set back, lets the level be logged at once.
        if (seen.level == *level && now >= seen.time && now - seen.time <= kHour) return;
      }
      if (append_level_line(lines, now, id, *level)) logged.emplace_back(id, *level);
    });
  }
  if (lines.empty()) return false;

  create_directories(folder_);
  if (!append_to_file(path_, lines)) {
    // A part of a line may now end the file; the next call compacts before it appends again.
    tail_whole_ = false;
    return false;
  }
  // Noted only once the append has succeeded, so a level that was not written is still due at the
  // next call.
  for (auto& [id, level] : logged) last_[std::move(id)] = {level, now};
  return true;
}

}  // namespace quorrel
