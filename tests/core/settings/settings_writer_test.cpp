#include "core/settings/settings_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace quorrel {
namespace {

using namespace std::chrono_literals;

Settings with_threshold(std::uint8_t threshold) {
  Settings settings;
  settings.threshold = threshold;
  return settings;
}

// A disk that takes its time, and that lets the test hold a write back.
struct SlowDisk {
  std::mutex mutex;
  std::vector<std::uint8_t> written;
  std::atomic<bool> held{false};
  std::atomic<int> started{0};

  SettingsWriter::Write write() {
    return [this](const Settings& settings) {
      ++started;
      while (held) std::this_thread::sleep_for(1ms);
      const std::lock_guard lock(mutex);
      written.push_back(settings.threshold);
    };
  }
  std::vector<std::uint8_t> thresholds() {
    const std::lock_guard lock(mutex);
    return written;
  }
};

TEST(SettingsWriter, SaveReturnsAtOnceAndTheLatestRecordIsWrittenLast) {
  SlowDisk disk;
  SettingsWriter writer(disk.write());
  disk.held = true;
  writer.save(with_threshold(21));  // taken by the writer, then held at the disk
  for (int i = 0; i < 10000 && disk.started == 0; ++i) std::this_thread::sleep_for(1ms);
  if (disk.started == 0) {
    disk.held = false;
    FAIL() << "the writer never reached the disk";
  }
  for (std::uint8_t threshold = 22; threshold <= 30; ++threshold) writer.save(with_threshold(threshold));
  EXPECT_TRUE(disk.thresholds().empty());  // nothing waited for the disk
  disk.held = false;
  writer.wait_until_written();
  // What came while the disk was busy is merged into the latest record.
  EXPECT_EQ(disk.thresholds(), (std::vector<std::uint8_t>{21, 30}));
}

TEST(SettingsWriter, EndingWritesWhatIsPending) {
  SlowDisk disk;
  {
    SettingsWriter writer(disk.write());
    disk.held = true;
    writer.save(with_threshold(40));
    writer.save(with_threshold(41));
    disk.held = false;
  }
  ASSERT_FALSE(disk.thresholds().empty());
  EXPECT_EQ(disk.thresholds().back(), 41);
}

}  // namespace
}  // namespace quorrel
