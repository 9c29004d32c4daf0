#pragma once
// The level log as the main window's tooltips show it: read on a worker thread, never on the UI
// thread, only while the window is shown, and handed to the UI thread at the start of a frame.

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "core/history/level_log.h"

namespace quorrel {

// How often the log's writer has appended to it; the feed reads again when the count moved.
using LevelLogAppends = std::atomic<std::uint64_t>;

class LevelHistoryFeed {
 public:
  using Load = std::function<LevelHistories(std::uint64_t now)>;

  // `load` runs on a worker; `arrived` is called there after each read (to ask for a frame).
  LevelHistoryFeed(Load load, std::function<void()> arrived,
                   std::shared_ptr<const LevelLogAppends> appends,
                   std::uint64_t min_interval = kMinInterval);

  struct Update {
    bool arrived = false;  // new data this frame
    // When a read waits for the interval: the seconds after which a frame should call again.
    std::optional<std::uint64_t> again_after;

    friend bool operator==(const Update&, const Update&) = default;
  };

  // At the start of each frame that wants the log: takes a finished read, and starts one when
  // there is no data yet, or when the log grew since the last read began and the last read began
  // at least `min_interval` seconds ago.
  Update update(std::uint64_t now);

  const LevelHistories& histories() const { return histories_; }

  // When the window hides: drops the data, and whatever a read still running brings.
  void release();

  static constexpr std::uint64_t kMinInterval = 5;

 private:
  void start(std::uint64_t now, std::uint64_t appends);

  Load load_;
  std::function<void()> arrived_;
  std::shared_ptr<const LevelLogAppends> appends_;
  std::uint64_t min_interval_;

  LevelHistories histories_;
  bool loaded_ = false;
  std::uint64_t loaded_appends_ = 0;  // the count when the data's read began
  std::optional<std::future<LevelHistories>> reading_;
  std::uint64_t reading_appends_ = 0;
  std::uint64_t last_start_ = 0;
};

}  // namespace quorrel
