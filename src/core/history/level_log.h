#pragma once
// levels.csv in the data folder: the battery level of each connected device, logged by the
// monitor thread when it changes and at least hourly, kept for 30 days. Only whole lines are
// ever appended; the file is rewritten only by a compaction, through an atomic replace.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/devices/device.h"
#include "core/history/level_observation.h"

namespace quorrel {

inline constexpr std::uint64_t kLevelLogKeptSeconds = 30 * 86400;
inline constexpr std::uint64_t kLevelHistorySeconds = 7 * 86400;

// The id under which the log keeps a battery after a device's first: the device's id, "/" and
// the battery's key ("001a7dda7113/right"). The first battery is logged under the device's id,
// so a device with one battery logs exactly as before.
std::string battery_log_id(std::string_view device_id, std::string_view key);

// Each logged device's observations, oldest first, by device id.
using LevelHistories = std::map<std::string, std::vector<LevelObservation>, std::less<>>;

// The observations in a log text from `since` on.
LevelHistories level_histories_from_text(std::string_view text, std::uint64_t since);

// The last seven days of the log in the data folder; empty when the log is missing or
// unreadable.
LevelHistories load_level_histories(std::uint64_t now);

// The monitor thread's writer of the log in `folder`.
class LevelLog {
 public:
  explicit LevelLog(std::string folder);

  // After each successful poll: compacts the log first when that is due (at the first call and
  // then daily), then appends one line for each battery of a connected device with a level
  // that differs from its last logged level or whose last line is more than an hour old. True
  // when it appended.
  bool record(const std::vector<Device>& table, std::uint64_t now);

 private:
  struct Logged {
    std::uint8_t level;
    std::uint64_t time;
  };

  // Drops lines older than 30 days, of ids not in the table, torn or malformed, and learns the
  // last logged level of each device from what is kept.
  void compact(const std::vector<Device>& table, std::uint64_t now);

  std::string folder_;
  std::string path_;
  std::unordered_map<std::string, Logged> last_;
  // Whether the file is known to end with a whole line: false until the first compaction and
  // after a failed append, which may have left a part of a line behind.
  bool tail_whole_ = false;
  std::uint64_t next_compaction_ = 0;
};

}  // namespace quorrel
