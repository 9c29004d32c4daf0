#include "core/history/level_history_feed.h"

#include <chrono>
#include <system_error>
#include <thread>
#include <utility>

namespace quorrel {

LevelHistoryFeed::LevelHistoryFeed(Load load, std::function<void()> arrived,
                                   std::shared_ptr<const LevelLogAppends> appends,
                                   std::uint64_t min_interval)
    : load_(std::move(load)),
      arrived_(std::move(arrived)),
      appends_(std::move(appends)),
      min_interval_(min_interval) {}

LevelHistoryFeed::Update LevelHistoryFeed::update(std::uint64_t now) {
  Update result;
  if (reading_ && reading_->wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    histories_ = reading_->get();
    loaded_ = true;
    loaded_appends_ = reading_appends_;
    reading_.reset();
    result.arrived = true;
  }
  if (reading_) return result;  // its arrival brings a frame

  const std::uint64_t appends = appends_->load();
  if (loaded_) {
    if (appends == loaded_appends_) return result;
    // A clock set back does not hold the next read back.
    if (now >= last_start_ && now - last_start_ < min_interval_) {
      result.again_after = last_start_ + min_interval_ - now;
      return result;
    }
  }
  start(now, appends);
  return result;
}

void LevelHistoryFeed::release() {
  // A read still running finishes into a result nobody takes.
  reading_.reset();
  histories_ = {};
  loaded_ = false;
}

void LevelHistoryFeed::start(std::uint64_t now, std::uint64_t appends) {
  last_start_ = now;
  std::promise<LevelHistories> promise;
  std::future<LevelHistories> result = promise.get_future();
  try {
    std::thread([promise = std::move(promise), load = load_, arrived = arrived_, now]() mutable {
      LevelHistories histories;
      try {
        histories = load(now);
      } catch (...) {
        // Out of memory, say: no history, as with an unreadable log.
      }
      promise.set_value(std::move(histories));
      if (arrived) arrived();
    }).detach();
  } catch (const std::system_error&) {
    // Without a worker there is no history, until the log grows again.
    histories_ = {};
    loaded_ = true;
    loaded_appends_ = appends;
    return;
  }
  reading_ = std::move(result);
  reading_appends_ = appends;
}

}  // namespace quorrel
