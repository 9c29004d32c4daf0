#include "core/history/level_log.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "core/base/system.h"
#include "core/history/level_csv.h"
#include "core/settings/paths.h"

namespace quorrel {
namespace {

constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kDay = 86400;

std::uint64_t seconds_before(std::uint64_t now, std::uint64_t seconds) {
  return now > seconds ? now - seconds : 0;
}

}  // namespace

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
  last_.clear();
  const std::optional<std::string> text = read_file(path_);
  if (!text) {
    tail_whole_ = true;  // missing (or unreadable): nothing to keep, appends start it afresh
    return;
  }

  std::unordered_set<std::string_view> present;
  present.reserve(table.size());
  for (const Device& device : table) present.insert(device.id);
  const std::uint64_t oldest = seconds_before(now, kLevelLogKeptSeconds);

  std::string kept;
  kept.reserve(text->size());
  for_each_level_line(*text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
    if (time < oldest || !present.contains(id)) return;
    append_level_line(kept, time, id, level);
    const auto [entry, added] = last_.try_emplace(std::string(id), Logged{level, time});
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
  std::vector<const Device*> logged;
  for (const Device& device : table) {
    if (!device.connected || !device.battery.has_level()) continue;
    const std::uint8_t level = device.battery.level;
    if (const auto last = last_.find(device.id); last != last_.end()) {
      const Logged& seen = last->second;
      if (seen.level == level && now >= seen.time && now - seen.time <= kHour) continue;
    }
    if (append_level_line(lines, now, device.id, level)) logged.push_back(&device);
  }
  if (lines.empty()) return false;

  create_directories(folder_);
  if (!append_to_file(path_, lines)) {
    tail_whole_ = false;
    return false;
  }
  for (const Device* device : logged) last_[device->id] = {device->battery.level, now};
  return true;
}

}  // namespace quorrel
