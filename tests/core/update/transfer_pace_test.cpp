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

TEST(TransferPace, TheDeadlineIsRightOrTheLargestForEveryInput) {
  constexpr std::uint64_t kMax = UINT64_MAX;
  const struct {
    const char* name;
    std::uint64_t size, base, rate;
    std::uint64_t deadline;
  } cases[] = {
      {"a size that does not divide: a third of a second more", 1, 0, 3, 334},
      {"two thirds", 2, 5, 3, 5 + 667},
      {"a rate of 0 counts as 1 byte a second", 7, 0, 0, 7'000},
      {"a rate of 1", 7, 10, 1, 7'010},
      {"nothing to fetch", 0, 60'000, 16 * 1024, 60'000},
      // size * 1000 is past 2^64, the deadline is not.
      {"a size whose thousandfold wraps", kMax / 1'000 + 1, 0, 1'000, kMax / 1'000 + 1},
      {"the largest size at a high rate", kMax, 0, kMax, 1'000},
      {"the largest size at a rate that does not divide it", kMax, 1, 3,
       kMax},  // 6.1e21 ms, past what the clock can say
      {"the base and the size's time together past 2^64", kMax / 1'000, kMax - 10, 1'000, kMax},
      {"the largest base", 0, kMax, 1, kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(limits_for_size(c.size, c.base, c.rate, 60'000).deadline_ms, c.deadline) << c.name;
  }
}

TEST(TransferPace, ArithmeticNearTwoToTheSixtyFourth) {
  constexpr std::uint64_t kMax = UINT64_MAX;
  // A deadline past the clock's end never comes, rather than coming at once.
  EXPECT_TRUE(TransferPace(TransferLimits{kMax, 0, 0}, 5).record(1, 10));
  EXPECT_EQ(TransferPace(TransferLimits{kMax, 0, 0}, 5).wait_budget_ms(10), kMax - 10);
  EXPECT_FALSE(TransferPace(TransferLimits{kMax, 0, 0}, 5).record(1, kMax));

  // 2^40 bytes a second over 2^30 ms: a window must carry 2^70 / 1000 bytes (2^70 wraps to 0).
  const TransferLimits huge_rate{kMax, std::uint64_t{1} << 40, std::uint64_t{1} << 30};
  EXPECT_FALSE(TransferPace(huge_rate, 0).record(0, std::uint64_t{1} << 30));
  constexpr std::uint64_t kNeeded = 1'180'591'620'717'411'304;  // 2^70 / 1000, rounded up
  TransferPace short_of_it(huge_rate, 0);
  EXPECT_TRUE(short_of_it.record(kNeeded - 1, 1));
  EXPECT_FALSE(short_of_it.record(0, std::uint64_t{1} << 30));
  TransferPace enough(huge_rate, 0);
  EXPECT_TRUE(enough.record(kNeeded, (std::uint64_t{1} << 30) - 1));
  EXPECT_TRUE(enough.record(0, std::uint64_t{1} << 30));

  // 2^62 bytes in a window: their thousandfold wraps to 0, which no rate must read as too few.
  TransferPace many({kMax, 1'000, 1'000}, 0);
  EXPECT_TRUE(many.record(std::uint64_t{1} << 62, 10));
  EXPECT_TRUE(many.record(std::uint64_t{1} << 62, 20));
  EXPECT_TRUE(many.record(std::uint64_t{1} << 63, 30));  // 2^64 in all: the count stops short
  EXPECT_TRUE(many.record(0, 1'000));
}

TEST(TransferPace, WindowsOfEveryRateAndLength) {
  constexpr std::uint64_t kMax = UINT64_MAX;
  // A minimum rate of 0: any silence passes, however many windows it spans, in one step.
  TransferPace silent_ok({kMax, 0, 1}, 0);
  EXPECT_TRUE(silent_ok.record(0, kMax / 2));
  EXPECT_TRUE(silent_ok.record(0, kMax - 1));
  EXPECT_EQ(silent_ok.wait_budget_ms(kMax - 1), 1u);

  // A minimum rate of 1 byte a second: a 1-second window needs a byte, a 1 ms window too.
  TransferPace one_a_second({kMax, 1, 1'000}, 0);
  EXPECT_TRUE(one_a_second.record(1, 999));
  EXPECT_TRUE(one_a_second.record(1, 1'999));
  EXPECT_FALSE(one_a_second.record(1, 3'000));  // the window from 2,000 ms carried nothing
  TransferPace per_ms({kMax, 1, 1}, 0);
  EXPECT_TRUE(per_ms.record(1, 0));
  EXPECT_TRUE(per_ms.record(1, 1));
  EXPECT_FALSE(per_ms.record(0, 3));

  // After a busy window, a silence of many windows fails at once, without walking them.
  TransferPace busy_then_silent({kMax, 1, 1}, 0);
  EXPECT_TRUE(busy_then_silent.record(1'000, 0));
  EXPECT_FALSE(busy_then_silent.record(0, kMax - 1));

  // A window of 0 judges no rate: only the deadline counts.
  TransferPace no_window({100, 1'000, 0}, 0);
  EXPECT_TRUE(no_window.record(0, 99));
  EXPECT_FALSE(no_window.record(1'000'000, 100));

  // A clock read before the start lies in the first window rather than wrapping round.
  TransferPace early({kMax, 1, 1'000}, 5'000);
  EXPECT_TRUE(early.record(1, 4'000));
  EXPECT_TRUE(early.record(0, 5'999));
}

}  // namespace
}  // namespace quorrel
