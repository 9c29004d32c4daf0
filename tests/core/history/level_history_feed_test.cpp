#include "core/history/level_history_feed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace quorrel {
namespace {

constexpr std::uint64_t kNow = 1'767'225'600;

// A log whose reads the test lets finish one at a time; each read returns the level it was
// given when it began, as the log's content of that moment.
class GatedLog {
 public:
  static constexpr std::chrono::seconds kPatience{10};

  LevelHistoryFeed::Load load() {
    return [this](std::uint64_t now) {
      std::unique_lock lock(mutex_);
      reads_.push_back(now);
      const std::uint8_t level = level_;
      changed_.notify_all();
      // Bounded, so that a feed that never lets the test in still ends the read.
      changed_.wait_for(lock, kPatience, [&] { return opened_ > finished_; });
      ++finished_;
      if (level == 0) throw std::runtime_error("unreadable");
      return LevelHistories{{"a", {{now, level}}}};
    };
  }
  std::function<void()> arrived() {
    return [this] {
      const std::lock_guard lock(mutex_);
      ++arrivals_;
      changed_.notify_all();
    };
  }

  void set_level(std::uint8_t level) {
    const std::lock_guard lock(mutex_);
    level_ = level;
  }
  // Lets the next read finish and waits until the feed has been told.
  void finish_one() {
    std::unique_lock lock(mutex_);
    ++opened_;
    changed_.notify_all();
    const int wanted = opened_;
    if (!changed_.wait_for(lock, kPatience, [&] { return arrivals_ >= wanted; })) {
      ADD_FAILURE() << "read " << wanted << " finished, but the feed was never told";
    }
  }
  void wait_for_reads(std::size_t count) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, kPatience, [&] { return reads_.size() >= count; })) {
      ADD_FAILURE() << "waited for read " << count << ", saw " << reads_.size();
    }
  }
  std::vector<std::uint64_t> reads() {
    const std::lock_guard lock(mutex_);
    return reads_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::uint64_t> reads_;
  std::uint8_t level_ = 50;
  int opened_ = 0;
  int finished_ = 0;
  int arrivals_ = 0;
};

class LevelHistoryFeedTest : public ::testing::Test {
 protected:
  // No worker is left waiting on the gate when the test ends: each test waits until every read
  // it started has begun.
  ~LevelHistoryFeedTest() override {
    const std::size_t started = log.reads().size();
    while (finished_ < started) {
      log.finish_one();
      ++finished_;
    }
  }
  void finish_one() {
    log.finish_one();
    ++finished_;
  }
  std::optional<std::uint8_t> shown_level() const {
    const auto found = feed.histories().find("a");
    if (found == feed.histories().end()) return std::nullopt;
    return found->second.back().level;
  }

  GatedLog log;
  std::shared_ptr<LevelLogAppends> appends = std::make_shared<LevelLogAppends>(0);
  LevelHistoryFeed feed{log.load(), log.arrived(), appends, 5};

 private:
  std::size_t finished_ = 0;
};

using Update = LevelHistoryFeed::Update;

TEST_F(LevelHistoryFeedTest, ReadsOnAWorkerAndHandsTheResultOverAtAFrame) {
  EXPECT_EQ(feed.update(kNow), Update{});  // returns while the read is held at the gate
  log.wait_for_reads(1);
  EXPECT_TRUE(feed.histories().empty());
  EXPECT_EQ(feed.update(kNow), Update{});  // still reading: no second read
  finish_one();
  EXPECT_TRUE(feed.histories().empty());  // not before the frame takes it
  EXPECT_EQ(feed.update(kNow + 1), (Update{.arrived = true, .again_after = std::nullopt}));
  EXPECT_EQ(shown_level(), 50);
  EXPECT_EQ(feed.update(kNow + 100), Update{});  // nothing appended since: no read
  EXPECT_EQ(log.reads(), (std::vector<std::uint64_t>{kNow}));
}

TEST_F(LevelHistoryFeedTest, ReadsAgainAfterAppendsAtMostEveryInterval) {
  feed.update(kNow);
  finish_one();
  feed.update(kNow);

  log.set_level(40);
  ++*appends;
  // Too soon after the last read: a frame in 3 s.
  EXPECT_EQ(feed.update(kNow + 2), Update{.again_after = 3});
  EXPECT_EQ(log.reads().size(), 1u);
  EXPECT_EQ(feed.update(kNow + 5), Update{});
  finish_one();
  feed.update(kNow + 6);
  EXPECT_EQ(shown_level(), 40);

  // An append while a read runs is read again once that one is in.
  ++*appends;
  feed.update(kNow + 20);
  log.wait_for_reads(3);
  ++*appends;
  finish_one();
  EXPECT_EQ(feed.update(kNow + 21), (Update{.arrived = true, .again_after = 4}));
  EXPECT_EQ(feed.update(kNow + 25), Update{});
  log.wait_for_reads(4);
  EXPECT_EQ(log.reads(), (std::vector<std::uint64_t>{kNow, kNow + 5, kNow + 20, kNow + 25}));
}

TEST_F(LevelHistoryFeedTest, ReleaseDropsTheDataAndAReadStillRunning) {
  feed.update(kNow);
  finish_one();
  feed.update(kNow);
  ASSERT_EQ(shown_level(), 50);

  feed.release();
  EXPECT_TRUE(feed.histories().empty());

  // Shown again: read at once, whatever the interval. Hidden while it runs: its result is lost.
  log.set_level(30);
  feed.update(kNow + 1);
  log.wait_for_reads(2);
  feed.release();
  finish_one();
  log.set_level(20);
  feed.update(kNow + 2);
  EXPECT_TRUE(feed.histories().empty());
  finish_one();
  feed.update(kNow + 2);
  EXPECT_EQ(shown_level(), 20);
}

TEST_F(LevelHistoryFeedTest, AFailedReadIsNoHistory) {
  log.set_level(0);
  feed.update(kNow);
  finish_one();
  feed.update(kNow);
  EXPECT_TRUE(feed.histories().empty());
  EXPECT_EQ(log.reads().size(), 1u);
}

}  // namespace
}  // namespace quorrel
