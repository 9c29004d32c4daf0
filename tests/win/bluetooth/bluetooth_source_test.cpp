// Wine registers none of the Runtime's Bluetooth classes, so a real scan there must fail, and
// do so cleanly: quickly, again and again, without holding on to anything.

#include "win/bluetooth/bluetooth_source.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "support/process_usage.h"

namespace quorrel::win {
namespace {

struct ScanRun {
  int failed_scans = 0;
  DWORD handles_after_first = 0;
  DWORD handles_after_last = 0;
};

TEST(BluetoothSourceUnderWine, EveryScanFailsWithoutHangingOrLeaking) {
  constexpr int kScans = 5;
  // On a thread of its own like the monitor's, so that a hang fails this test rather than
  // stopping the suite; the thread is left behind if it never returns.
  auto run = std::make_shared<std::promise<ScanRun>>();
  std::future<ScanRun> result = run->get_future();
  std::thread([run] {
    const auto source = make_bluetooth_source();
    ScanRun counts;
    for (int i = 0; i < kScans; ++i) {
      if (!source->scan()) ++counts.failed_scans;
      // The first scan loads the Runtime's libraries; later ones must leave nothing behind.
      (i == 0 ? counts.handles_after_first : counts.handles_after_last) =
          testing::handle_count();
    }
    run->set_value(counts);
  }).detach();

  ASSERT_EQ(result.wait_for(std::chrono::minutes(2)), std::future_status::ready)
      << "the scans did not return";
  const ScanRun counts = result.get();
  EXPECT_EQ(counts.failed_scans, kScans);
  EXPECT_EQ(counts.handles_after_last, counts.handles_after_first);
}

}  // namespace
}  // namespace quorrel::win
