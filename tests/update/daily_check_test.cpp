// The daily decision of a normal start, seen from outside: the settings file and the update
// processes that reach the feed (each one asks it exactly once).
#include <windows.h>

#include "core/base/system.h"
#include "core/settings/settings.h"
#include "update/installation_fixture.h"

namespace quorrel::update_test {
namespace {

class DailyCheck : public Installed {
 protected:
  std::optional<Settings> settings() const {
    const auto text = data.read("Quorrel/settings.json");
    return text ? parse_settings(*text) : std::nullopt;
  }
  void write_stamp(std::uint64_t stamp) const {
    Settings s;
    s.last_update_check = stamp;
    data.write("Quorrel/settings.json", serialize_settings(s));
  }
  // Update processes end after asking the feed; a second one would show within this time.
  static void settle() { Sleep(3000); }
};

TEST_F(DailyCheck, FirstStartStampsSavesAndStartsOneCheckAndASecondStartNone) {
  const std::uint64_t before = unix_now();
  Program first(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return first.tray_window() != nullptr; }));
  // The settings are written before the update process starts.
  const auto stamped = settings();
  ASSERT_TRUE(stamped);
  EXPECT_GE(stamped->last_update_check, before);
  EXPECT_LE(stamped->last_update_check, unix_now());
  EXPECT_EQ(data.read("Quorrel/settings.json"), serialize_settings(*stamped));
  EXPECT_TRUE(wait_until([] { return Feed::feed_requests() == 1; }));

  // A plain second start the same day hands over to the first and starts no check.
  Program second(exe(), {}, data.str(), env());
  EXPECT_EQ(second.wait_for_exit(), 0u);
  settle();
  EXPECT_EQ(Feed::feed_requests(), 1u);
  EXPECT_EQ(settings(), stamped);
}

TEST_F(DailyCheck, DecidesEvenInATrayStartThatEndsAtOnce) {
  write_stamp(unix_now());
  Program running(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return running.tray_window() != nullptr; }));
  settle();
  ASSERT_EQ(Feed::feed_requests(), 0u);

  struct Case {
    const char* name;
    std::int64_t age;  // seconds before now; negative: in the future
    bool due;
  };
  const Case cases[] = {
      {"exactly a day", 86'400, true},
      {"much longer", 40 * 86'400, true},
      // The exact second before the boundary cannot be hit from outside; the core's tests have it.
      {"just under a day", 86'399 - 30, false},
      {"an hour in the future", -3600, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Feed::reset();
    const std::uint64_t stamp = unix_now() - c.age;
    write_stamp(stamp);
    const auto file = data.read("Quorrel/settings.json");
    Program tray(exe(), {L"--tray"}, data.str(), env());
    EXPECT_EQ(tray.wait_for_exit(), 0u);
    settle();
    EXPECT_EQ(Feed::feed_requests(), c.due ? 1u : 0u);
    if (c.due) {
      EXPECT_GE(settings()->last_update_check, stamp + c.age);
    } else {
      EXPECT_EQ(data.read("Quorrel/settings.json"), file);
    }
  }
  EXPECT_TRUE(running.running());
}

TEST_F(DailyCheck, TurnedOffLeavesTheSettingsFileAsItWas) {
  Program running(exe(), {L"--tray"}, data.str(), env());
  ASSERT_TRUE(wait_until([&] { return running.tray_window() != nullptr; }));
  settle();
  Feed::reset();

  // Hand-written, in another key order and spacing than the program writes.
  const std::string file =
      "{ \"threshold\": 30, \"auto_update\": false, \"last_update_check\": 0 }\n";
  data.write("Quorrel/settings.json", file);
  Program tray(exe(), {L"--tray"}, data.str(), env());
  EXPECT_EQ(tray.wait_for_exit(), 0u);
  settle();
  EXPECT_EQ(Feed::feed_requests(), 0u);
  EXPECT_EQ(data.read("Quorrel/settings.json"), file);
}

}  // namespace
}  // namespace quorrel::update_test
