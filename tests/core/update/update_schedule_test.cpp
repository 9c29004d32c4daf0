// The daily decision of a normal start.
#include "core/update/update_schedule.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

constexpr std::uint64_t kNow = 1'700'000'000;

// Fills in fields the schedule has no use for, so that the whole-struct comparison below can show
// them coming through unchanged.
Settings stamped_at(std::uint64_t stamp, bool auto_update = true) {
  Settings settings;
  settings.auto_update = auto_update;
  settings.last_update_check = stamp;
  settings.tray_device = "001a7dda7113";
  settings.threshold = 35;
  return settings;
}

TEST(UpdateSchedule, DueOnlyAfterAFullDay) {
  struct Case {
    const char* name;
    Settings settings;
    bool due;
  };
  // The two future stamps guard unsigned arithmetic: kNow minus a later stamp wraps to a huge age,
  // and UINT64_MAX plus a day wraps to 86,399, so either careless sum would call the check due.
  const Case cases[] = {
      {"never checked", stamped_at(0), true},
      {"a day less a second", stamped_at(kNow - 86'399), false},
      {"exactly a day", stamped_at(kNow - 86'400), true},
      {"just now", stamped_at(kNow), false},
      {"clock turned back", stamped_at(kNow + 1), false},
      {"far future", stamped_at(UINT64_MAX), false},
      {"off", stamped_at(0, false), false},
  };
  for (const auto& c : cases) {
    const auto stamped = stamp_if_update_check_due(c.settings, kNow);
    EXPECT_EQ(stamped.has_value(), c.due) << c.name;
    if (!stamped) continue;
    // Only the stamp changes.
    Settings expected = c.settings;
    expected.last_update_check = kNow;
    EXPECT_EQ(*stamped, expected) << c.name;
  }
}

TEST(UpdateSchedule, AFutureStampWaitsForTheClockToPassIt) {
  const Settings settings = stamped_at(kNow + 1000);
  // The day counts from the stamp itself: the check is due at kNow + 87,400, not at kNow + 86,400.
  EXPECT_FALSE(stamp_if_update_check_due(settings, kNow + 1000 + 86'399));
  EXPECT_TRUE(stamp_if_update_check_due(settings, kNow + 1000 + 86'400));
}

}  // namespace
}  // namespace quorrel
