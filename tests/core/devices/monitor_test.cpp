/*
 * Tests the monitor's table rules one by one, then its polling loop on a real thread. The rule
 * tests feed hand-made readings through merging, sorting, change detection, alerting and tray
 * selection and compare what comes out. The loop tests run run_monitor against a source with
 * scripted scans, wake it through a poll channel and collect what its hooks are given. Scripted
 * results are queued before start(), the scan count tells the test how far the loop has come, and
 * the collected data is read without a lock only because stop() has joined the thread by then.
 */
#include "core/devices/monitor.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <thread>

#include "core/devices/tray_device.h"

namespace quorrel {
namespace {

using namespace std::chrono_literals;

DeviceReading reading(std::string id, std::string name, bool connected, BatteryState battery) {
  return DeviceReading{std::move(id), std::move(name), DeviceKind::other, connected, false, battery};
}
// The id doubles as the name, so sorting by name also sorts by id, and an expected alert reads
// {"m", "m", ...}.
DeviceReading at(std::string id, std::uint8_t level, bool connected = true) {
  return reading(id, id, connected, BatteryState::make_level(level));
}

std::vector<std::string> ids(const std::vector<Device>& table) {
  std::vector<std::string> out;
  for (const Device& d : table) out.push_back(d.id);
  return out;
}

TEST(PollInterval, AcceptsOnlyPlainUnsignedDecimals) {
  // One leading plus is allowed and 0 is raised to 1. Everything else that is not plain ASCII
  // digits falls back to 60. 18446744073709551615 is the largest 64-bit value and is kept; one
  // more falls back instead of wrapping to 0.
  const std::vector<std::pair<std::optional<std::string>, std::uint64_t>> cases = {
      {"0", 1},    {"+5", 5},    {"5", 5},  {"18446744073709551615", 18446744073709551615ULL},
      {"-5", 60},  {" 5", 60},   {"5s", 60}, {"", 60}, {"+", 60}, {"++5", 60},
      {"18446744073709551616", 60}, {"99999999999999999999", 60}, {"٥", 60}, {std::nullopt, 60}};
  for (const auto& [value, seconds] : cases) {
    EXPECT_EQ(parse_poll_interval(value), seconds) << value.value_or("(unset)");
  }
}

TEST(SourceChoice, BlankMeansBluetooth) {
  EXPECT_FALSE(wants_fake_source(std::nullopt));
  EXPECT_FALSE(wants_fake_source(""));
  // The last three bytes are the ideographic space U+3000 in UTF-8, so blank covers more than
  // ASCII whitespace.
  EXPECT_FALSE(wants_fake_source("   \t\n\xE3\x80\x80"));
  EXPECT_TRUE(wants_fake_source(" [] "));
  EXPECT_TRUE(wants_fake_source("devices.json"));
}

TEST(Merge, FirstReadingOfAnIdWinsAndHistoryCarriesOver) {
  Device known;
  known.id = "a";
  known.name = "Old";
  known.last_level = 50;
  known.last_seen = 100;
  known.armed = false;
  const std::vector<DeviceReading> readings = {
      reading("a", "First", true, BatteryState::not_reported()),
      reading("a", "Second", true, BatteryState::make_level(9)),
      reading("b", "Bee", false, BatteryState::make_level(30)),
  };
  // The second reading of "a" is dropped whole. If its level 9 were merged in, last_level would
  // turn from 50 to 9 and last_seen from 100 to 500.
  const std::vector<Device> table = merge_readings({known}, readings, 500);
  ASSERT_EQ(ids(table), (std::vector<std::string>{"a", "b"}));
  // Connected without a level: the new state shows, the remembered level stays.
  EXPECT_EQ(table[0].name, "First");
  EXPECT_EQ(table[0].battery, BatteryState::not_reported());
  EXPECT_EQ(table[0].last_level, 50);
  EXPECT_EQ(table[0].last_seen, 100u);
  EXPECT_FALSE(table[0].armed);
  // A disconnected reading with a level is not recorded; a new device starts armed.
  EXPECT_EQ(table[1].last_level, std::nullopt);
  EXPECT_EQ(table[1].last_seen, 0u);
  EXPECT_TRUE(table[1].armed);
}

TEST(Merge, FreshLevelIsRecordedAndDroppedDevicesLoseTheirHistory) {
  std::vector<Device> table = merge_readings({}, {at("a", 40), at("b", 70)}, 100);
  table = merge_readings(table, {at("a", 35)}, 200);
  EXPECT_EQ(table[0].last_level, 35);
  EXPECT_EQ(table[0].last_seen, 200u);
  // b returns disconnected and unreadable, so it brings no level of its own. Had its history
  // outlived the poll without it, the 70 from the first poll would show up here.
  table = merge_readings(table, {at("a", 35), reading("b", "b", false, BatteryState::unreadable())}, 300);
  EXPECT_EQ(table[1].last_level, std::nullopt);  // b was gone for a poll: it starts afresh
  EXPECT_EQ(table[1].last_seen, 0u);
}

TEST(Sort, ConnectedFirstThenCaselessNameKeepingReadingOrder) {
  // Merging keeps the order of the readings, so index 0 is the disconnected Aardvark and the names
  // set below go to the connected devices. Aardvark must come last although its name sorts first.
  std::vector<Device> table = merge_readings(
      {},
      {reading("1", "Aardvark", false, BatteryState::unreadable()), at("2", 1), at("3", 1),
       at("4", 1), at("5", 1), at("6", 1), at("7", 1)},
      0);
  table[1].name = "beta";
  table[2].name = "Zebra";  // before "apple" by its raw bytes, after it ignoring case
  // "Alpha" and "alpha" are equal when case is ignored, so their order in the result shows that
  // the sort is stable.
  table[3].name = "Alpha";
  table[4].name = "alpha";
  table[5].name = "Ärger";  // non-ASCII sorts by its lower-cased UTF-8 bytes, after ASCII
  table[6].name = "apple";
  sort_device_table(table);
  std::vector<std::string> names;
  for (const Device& d : table) names.push_back(d.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "alpha", "apple", "beta", "Zebra", "Ärger",
                                             "Aardvark"}));
}

TEST(TableChange, ComparesEveryFieldInOrder) {
  const std::vector<Device> table = merge_readings({}, {at("a", 5), at("b", 6)}, 1);
  EXPECT_FALSE(device_table_changed(table, table));
  std::vector<Device> other = table;
  // The same devices in another order count as a change.
  std::swap(other[0], other[1]);
  EXPECT_TRUE(device_table_changed(table, other));
  other = table;
  other[0].battery = BatteryState::make_level(4);
  EXPECT_TRUE(device_table_changed(table, other));
  other = table;
  other[0].battery = BatteryState::unreadable();
  std::vector<Device> same = other;
  same[0].battery.level = 99;  // the level byte means nothing outside Level
  EXPECT_FALSE(device_table_changed(other, same));
  other = table;
  other[1].armed = false;
  EXPECT_TRUE(device_table_changed(table, other));
}

// One poll of the device: what it reads, and whether that poll must queue a low alert.
struct WarningStep {
  std::uint8_t level;
  bool connected;
  bool warns;
};

// One device through successive polls against a threshold.
// The low warning alone: the critical level sits at 0, below every level these steps reach.
void expect_warnings(std::uint8_t threshold, const std::vector<WarningStep>& steps) {
  SharedData shared;
  shared.threshold = threshold;
  shared.alert_settings.critical = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    // Only the alerts are cleared. The device table stays in shared, so the armed state left by
    // one step decides the next.
    shared.pending_alerts.clear();
    apply_scan(shared, {at("m", steps[i].level, steps[i].connected)}, i);
    std::vector<Alert> expected;
    if (steps[i].warns) expected.push_back({"m", "m", steps[i].level, AlertKind::low});
    // The warns flag speaks of low alerts alone, so withdrawn ones are taken out before comparing.
    std::erase_if(shared.pending_alerts,
                  [](const Alert& alert) { return alert.kind == AlertKind::withdrawn; });
    EXPECT_EQ(shared.pending_alerts, expected) << "threshold " << int(threshold) << " step " << i;
  }
}

TEST(WarningRule, WarnsOncePerCrossing) {
  // Reaching the threshold is enough: 21 is silent and 20 warns. That disarms the device, so 19 is
  // silent; 25 is above the threshold and arms it again, and the next 20 warns.
  expect_warnings(20, {{21, true, false}, {20, true, true}, {19, true, false}, {25, true, false},
                       {20, true, true}});
  expect_warnings(20, {{15, true, true}});
  // Off and back at the same low level: silent; back above: re-armed silently, then warns.
  expect_warnings(20, {{18, true, true}, {18, false, false}, {18, true, false}, {40, false, false},
                       {40, true, false}, {10, true, true}});
  expect_warnings(0, {{1, true, false}, {0, true, true}, {0, true, false}, {1, true, false},
                      {0, true, true}});
  // No step rises above a threshold of 100, so nothing re-arms the device: the first 100 warns and
  // even a drop to 5 stays silent.
  expect_warnings(100, {{100, true, true}, {100, true, false}, {5, true, false}});
  expect_warnings(255, {{100, true, true}});
}

// A level counts as fresh only when the device is connected: c reads 1 but is disconnected, so it
// is passed over like the two without a level. One device starts disarmed to show that such
// readings do not re-arm either.
TEST(WarningRule, ReadingsWithoutAFreshLevelKeepArmedAndStaySilent) {
  std::vector<Device> table = merge_readings(
      {}, {reading("a", "A", true, BatteryState::not_reported()),
           reading("b", "B", true, BatteryState::unreadable()),
           reading("c", "C", false, BatteryState::make_level(1))}, 0);
  table[0].armed = false;
  AlertMemories memories;
  EXPECT_TRUE(apply_alert_rules(table, {}, 100, memories).empty());
  EXPECT_FALSE(table[0].armed);
  EXPECT_TRUE(table[1].armed);
  EXPECT_TRUE(table[2].armed);
}

TEST(WarningRule, SeveralCrossingsComeInTableOrder) {
  SharedData shared;
  shared.pending_alerts = {{"earlier", "earlier", 3, AlertKind::low}};
  // The readings arrive with zed first, but the alerts follow the sorted table, so amp precedes
  // zed, and both go behind the alert that was already waiting. At 5, amp gets a single critical
  // alert and no low one beside it.
  apply_scan(shared, {at("zed", 15), at("amp", 5), at("ok", 90)}, 0);
  EXPECT_EQ(shared.pending_alerts, (std::vector<Alert>{{"earlier", "earlier", 3, AlertKind::low},
                                                       {"amp", "amp", 5, AlertKind::critical},
                                                       {"zed", "zed", 15, AlertKind::low}}));
}

TEST(TraySelection, PrefersTheChosenThenALevelThenTheFirst) {
  std::vector<Device> table = merge_readings(
      {}, {reading("a", "a", true, BatteryState::not_reported()), at("b", 50),
           reading("c", "c", false, BatteryState::unreadable())}, 0);
  // The chosen device wins even though it is disconnected and has no level, while b has one.
  EXPECT_EQ(select_tray_device(table, std::string("c"))->id, "c");
  // A chosen id that is not in the table is treated as no choice at all.
  EXPECT_EQ(select_tray_device(table, std::string("gone"))->id, "b");
  EXPECT_EQ(select_tray_device(table, std::nullopt)->id, "b");
  // Both have to go: merging recorded 50 as the last level of b, and that alone would keep it
  // selected.
  table[1].battery = BatteryState::unreadable();
  table[1].last_level.reset();
  table[2].last_level = 7;  // a remembered level counts too
  EXPECT_EQ(select_tray_device(table, std::nullopt)->id, "c");
  table[2].last_level.reset();
  EXPECT_EQ(select_tray_device(table, std::nullopt)->id, "a");
  // An empty table gives a null pointer, so callers must check before using the result.
  EXPECT_EQ(select_tray_device({}, std::string("a")), nullptr);
}

TEST(PollDeadline, NoDeadlineWhenItCannotBeRepresented) {
  const auto now = std::chrono::steady_clock::now();
  EXPECT_EQ(poll_deadline(now, 60), now + 60s);
  // Here the interval alone is too long for the clock; in the next case one second fits and only
  // the sum goes past the clock's end.
  EXPECT_EQ(poll_deadline(now, UINT64_MAX), std::nullopt);
  EXPECT_EQ(poll_deadline(std::chrono::steady_clock::time_point::max() - 1ms, 1), std::nullopt);
}

// A source whose scans the test scripts: each scan takes the next result and may wait for the
// test's go-ahead.
class ScriptedSource : public DeviceSource {
 public:
  // Runs on the monitor thread. A queued nullopt plays a failed scan, while an empty queue gives a
  // successful scan that found no devices.
  std::optional<std::vector<DeviceReading>> scan() override {
    std::unique_lock lock(mutex_);
    // Counted before the wait, so the number means scans begun, not finished. This lets a test see
    // that a held scan is under way.
    ++scans_;
    changed_.notify_all();
    // Waiting releases the mutex, so the test can still push results or lift the hold meanwhile.
    changed_.wait(lock, [&] { return !hold_; });
    if (results_.empty()) return std::vector<DeviceReading>{};
    auto next = std::move(results_.front());
    results_.pop_front();
    return next;
  }

  void push(std::optional<std::vector<DeviceReading>> result) {
    const std::lock_guard lock(mutex_);
    results_.push_back(std::move(result));
  }
  void hold(bool on) {
    const std::lock_guard lock(mutex_);
    hold_ = on;
    changed_.notify_all();
  }
  // Also true when the loop has already gone past count. The limit of 10 seconds turns a loop that
  // never polls into a failed check instead of a hang.
  bool wait_for_scans(int count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 10s, [&] { return scans_ >= count; });
  }
  int scans() {
    const std::lock_guard lock(mutex_);
    return scans_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::optional<std::vector<DeviceReading>>> results_;
  bool hold_ = false;
  int scans_ = 0;
};

// Runs the loop on its own thread and records what the hooks receive under mutex_. The thread
// borrows source_ and this fixture, so it must be joined before either is destroyed.
class MonitorLoop : public ::testing::Test {
 protected:
  // Passes on the shared_ pointer of that moment, so a test that wants seeded data must replace
  // shared_ first.
  void start(std::uint64_t interval,
             std::function<std::chrono::steady_clock::time_point()> clock = nullptr) {
    auto [sender, receiver] = make_poll_channel();
    sender_.emplace(std::move(sender));
    MonitorHooks hooks;
    if (clock) hooks.monotonic_now = std::move(clock);
    // A fixed time gives repeated equal readings the same last_seen, so they produce equal tables.
    hooks.unix_now = [] { return std::uint64_t{1000}; };
    hooks.save_history = [this](const std::vector<Device>& table) {
      const std::lock_guard lock(mutex_);
      saved_.push_back(table);
      // The attempt is stored first and then counted. With failed_saves_ at 1, the first attempt
      // compares 1 > 1 and reports failure, the second 2 > 1 and succeeds.
      return saved_.size() > failed_saves_;
    };
    hooks.post_refresh = [this] {
      const std::lock_guard lock(mutex_);
      ++refreshes_;
    };
    hooks.record_levels = [this](const std::vector<Device>& table, std::uint64_t now) {
      const std::lock_guard lock(mutex_);
      recorded_.emplace_back(table, now);
    };
    thread_ = std::thread(run_monitor, std::ref(source_), interval, std::move(receiver), shared_,
                          std::move(hooks));
  }
  // Closing the channel must end the loop; a hung join fails the test run.
  void stop() {
    sender_.reset();
    thread_.join();
  }
  ~MonitorLoop() override {
    // A failed assertion can end a test while a scan is still held. Without lifting the hold, the
    // join would wait forever.
    source_.hold(false);
    if (thread_.joinable()) stop();
  }

  ScriptedSource source_;
  std::shared_ptr<SharedState> shared_ = std::make_shared<SharedState>(SharedData{});
  std::optional<PollSender> sender_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::vector<Device>> saved_;  // every attempt, failed ones too
  std::size_t failed_saves_ = 0;             // how many of the first attempts fail
  std::vector<std::pair<std::vector<Device>, std::uint64_t>> recorded_;
  int refreshes_ = 0;
};

TEST_F(MonitorLoop, BurstDuringAScanCausesExactlyOneMorePoll) {
  source_.hold(true);
  start(3600);
  ASSERT_TRUE(source_.wait_for_scans(1));
  // All ten requests arrive while the first scan is held, so they must fold into one. The
  // hour-long interval keeps the timer from adding polls.
  for (int i = 0; i < 10; ++i) sender_->send();
  source_.hold(false);
  ASSERT_TRUE(source_.wait_for_scans(2));
  stop();
  EXPECT_EQ(source_.scans(), 2);
  EXPECT_EQ(refreshes_, 2);
}

TEST_F(MonitorLoop, FailedScanChangesNothingButScanned) {
  SharedData seeded;
  Device remembered;
  remembered.id = "a";
  remembered.last_level = 40;
  // The table and the alert list start filled, so a failed scan that cleared or re-evaluated them
  // would be noticed.
  seeded.devices = {remembered};
  seeded.pending_alerts = {{"x", "x", 1, AlertKind::low}};
  shared_ = std::make_shared<SharedState>(seeded);
  source_.push(std::nullopt);
  start(3600);
  ASSERT_TRUE(source_.wait_for_scans(1));
  stop();
  shared_->with_lock([&](SharedData& data) {
    EXPECT_TRUE(data.scanned);
    EXPECT_EQ(data.devices, seeded.devices);
    EXPECT_EQ(data.pending_alerts, seeded.pending_alerts);
  });
  EXPECT_TRUE(saved_.empty());
  EXPECT_EQ(refreshes_, 1);  // the tray and window are told anyway
}

TEST_F(MonitorLoop, WritesHistoryOnlyWhenTheTableChanges) {
  source_.push(std::vector<DeviceReading>{at("a", 40)});
  source_.push(std::vector<DeviceReading>{at("a", 40)});  // same second, same table
  source_.push(std::vector<DeviceReading>{});              // everything gone
  start(3600);
  // Each request waits until the scan before it has begun. Sent together, the two could fold into
  // one poll and the third scan would never come.
  ASSERT_TRUE(source_.wait_for_scans(1));
  sender_->send();
  ASSERT_TRUE(source_.wait_for_scans(2));
  sender_->send();
  ASSERT_TRUE(source_.wait_for_scans(3));
  // The third scan has only begun when the wait returns. Joining the thread lets that poll finish
  // its save before the checks.
  stop();
  ASSERT_EQ(saved_.size(), 2u);
  EXPECT_EQ(ids(saved_[0]), std::vector<std::string>{"a"});
  EXPECT_TRUE(saved_[1].empty());
}

TEST_F(MonitorLoop, AFailedHistoryWriteIsRetriedAtTheNextPollOnly) {
  failed_saves_ = 1;
  for (int i = 0; i < 3; ++i) source_.push(std::vector<DeviceReading>{at("a", 40)});
  start(3600);
  // Three equal polls: the first save is refused, the second poll tries again, and the third has
  // nothing left to write.
  for (int scans = 2; scans <= 3; ++scans) {
    ASSERT_TRUE(source_.wait_for_scans(scans - 1));
    sender_->send();
    ASSERT_TRUE(source_.wait_for_scans(scans));
  }
  stop();
  // Refused, written again though unchanged, then nothing more to write.
  ASSERT_EQ(saved_.size(), 2u);
  EXPECT_EQ(saved_[0], saved_[1]);
  EXPECT_EQ(ids(saved_[1]), std::vector<std::string>{"a"});
}

TEST_F(MonitorLoop, HandsEverySuccessfulPollToTheLevelLog) {
  source_.push(std::vector<DeviceReading>{at("a", 40)});
  source_.push(std::nullopt);
  source_.push(std::vector<DeviceReading>{at("a", 40)});  // unchanged: still logged hourly
  start(3600);
  for (int polls = 1; polls <= 3; ++polls) {
    ASSERT_TRUE(source_.wait_for_scans(polls));
    if (polls < 3) sender_->send();
  }
  stop();
  // Three polls but two entries: the failed one in the middle is not handed on.
  ASSERT_EQ(recorded_.size(), 2u);
  for (const auto& [table, now] : recorded_) {
    EXPECT_EQ(ids(table), std::vector<std::string>{"a"});
    EXPECT_EQ(table[0].battery, BatteryState::make_level(40));
    EXPECT_EQ(now, 1000u);
  }
}

TEST_F(MonitorLoop, PollsAgainWhenTheIntervalPasses) {
  // Nothing is sent here, so a second scan can only come from the one-second timer.
  start(1);
  EXPECT_TRUE(source_.wait_for_scans(2));
}

TEST_F(MonitorLoop, WithoutARepresentableDeadlineOnlyRequestsPoll) {
  // A clock so close to its end that now + 60 s overflows.
  start(60, [] { return std::chrono::steady_clock::time_point::max() - 1s; });
  ASSERT_TRUE(source_.wait_for_scans(1));
  // Long enough for a wrongly expired deadline to show itself as a second scan.
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(source_.scans(), 1);
  sender_->send();
  EXPECT_TRUE(source_.wait_for_scans(2));
}

}  // namespace
}  // namespace quorrel
