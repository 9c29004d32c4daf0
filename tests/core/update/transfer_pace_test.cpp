// The pace a download must keep: its deadline and the minimum rate of every window.
#include "core/update/transfer_pace.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace quorrel {
namespace {

TEST(TransferPace, StopsAtTheDeadlineAndAtTheFirstWindowBelowTheRate) {
  // 10 s in all; at least 100 bytes a second in every 2-second window.
  const TransferLimits limits{10'000, 100, 2'000};
  struct Case {
    const char* name;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> arrivals;  // (ms, bytes)
    bool kept;  // the last arrival is still accepted
  };
  const Case cases[] = {
      {"steady at the rate", {{1'000, 100}, {1'999, 100}, {3'000, 200}, {5'000, 200}}, true},
      {"all at the end of each window", {{1'999, 200}, {3'999, 200}, {5'999, 200}}, true},
      {"one byte short in the first window", {{1'999, 199}, {2'000, 1'000}}, false},
      {"a quiet window after a busy one", {{500, 10'000}, {4'000, 1}}, false},
      {"a byte now and then", {{1'000, 1}, {2'500, 1}}, false},
      {"the last moment before the deadline", {{1'000, 1'000}, {3'000, 1'000}, {5'000, 1'000},
                                               {7'000, 1'000}, {9'999, 1'000}}, true},
      {"at the deadline", {{1'000, 1'000}, {3'000, 1'000}, {5'000, 1'000}, {7'000, 1'000},
                           {9'000, 1'000}, {10'000, 1'000}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferPace pace(limits, 0);
    bool kept = true;
    for (std::size_t i = 0; i < c.arrivals.size(); ++i) {
      kept = pace.record(c.arrivals[i].second, c.arrivals[i].first);
      if (i + 1 < c.arrivals.size()) {
        ASSERT_TRUE(kept) << "arrival " << i;
      }
    }
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(TransferPace, NoWaitOutlastsTheDeadlineOrAWindow) {
  TransferPace pace(TransferLimits{10'000, 100, 2'000}, 50'000);
  EXPECT_EQ(pace.wait_budget_ms(50'000), 2'000u);
  EXPECT_EQ(pace.wait_budget_ms(58'500), 1'500u);
  EXPECT_EQ(pace.wait_budget_ms(60'000), 0u);
  EXPECT_EQ(pace.wait_budget_ms(70'000), 0u);
  EXPECT_EQ(TransferPace(TransferLimits{10'000, 0, 0}, 0).wait_budget_ms(1'000), 9'000u);
}

TEST(TransferPace, TheSetupsDeadlineLetsItsWholeSizeArriveAtTheMinimumRate) {
  const TransferLimits limits = limits_for_size(64u << 20, 60'000, 16 * 1024, 60'000);
  EXPECT_EQ(limits.deadline_ms, 60'000u + 4'096'000u);
  EXPECT_EQ(limits.min_bytes_per_second, 16u * 1024);
  EXPECT_EQ(limits.rate_window_ms, 60'000u);
  EXPECT_EQ(limits_for_size(1'001, 0, 1'000, 1).deadline_ms, 1'001u);  // rounded up
}

}  // namespace
}  // namespace quorrel
