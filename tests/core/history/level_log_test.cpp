#include "core/history/level_log.h"

#include <gtest/gtest.h>

#include <tuple>

#include "core/history/level_csv.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

using Line = std::tuple<std::uint64_t, std::string, int>;

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  for_each_level_line(text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
    lines.emplace_back(time, std::string(id), level);
  });
  return lines;
}

std::string line(std::uint64_t time, std::string_view id, std::uint8_t level) {
  std::string out;
  append_level_line(out, time, id, level);
  return out;
}

Device device(std::string id, bool connected, BatteryState battery) {
  Device d;
  d.id = std::move(id);
  d.name = d.id;
  d.connected = connected;
  d.battery = battery;
  return d;
}
Device at(std::string id, std::uint8_t level) {
  return device(std::move(id), true, BatteryState::make_level(level));
}

TEST(LevelCsv, QuotesOnlyIdsThatNeedItAndReadsThemBack) {
  EXPECT_EQ(line(1767225600, "001a7dda7113", 64), "1767225600,001a7dda7113,64\n");
  EXPECT_EQ(line(5, "fake-a,\"b\"", 0), "5,\"fake-a,\"\"b\"\"\",0\n");
  const std::vector<Line> odd = {{1, "two\nlines", 100},
                                 {2, "", 7},
                                 {3, "\"", 255},
                                 {UINT64_MAX, "K\xC3\xB6rfu \xE2\x9C\x93 ;", 1}};
  std::string text;
  for (const auto& [time, id, level] : odd) {
    text += line(time, id, static_cast<std::uint8_t>(level));
  }
  EXPECT_EQ(lines_of(text), odd);
}

TEST(LevelCsv, AWriteThenReadGivesBackExactlyWhatWasWritten) {
  const std::string ids[] = {"a",      "a,b",        "\"",        "\"\"x\"", "x\ny",    "\r",
                             "a\r",    "\r\n",       "1,a,5\n2", ",",        "\n\"\n", "",
                             "\xff",   "a\xC3",      "\xC3\x28", "\xED\xA0\x80"};
  std::string text;
  std::vector<Line> written;
  std::uint64_t time = 0;
  for (const std::string& id : ids) {
    ++time;
    if (append_level_line(text, time, id, 42)) written.emplace_back(time, id, 42);
  }
  EXPECT_EQ(lines_of(text), written);
  // Every id is written but those that are not UTF-8, which the reader would never take back.
  EXPECT_EQ(written.size(), std::size(ids) - 4);
  EXPECT_EQ(line(1, "\r", 5), "1,\"\r\",5\n");
}

TEST(LevelCsv, KeepsOnlyWholeWellFormedLines) {
  const std::string good = "100,a,50\n";
  const std::pair<std::string, std::vector<Line>> cases[] = {
      {good + "101,a,4", {{100, "a", 50}}},             // torn last line
      {good + "101,\"a,", {{100, "a", 50}}},            // torn inside a quoted id
      {"100,a,50\r\n101,b,49\r\n", {{100, "a", 50}, {101, "b", 49}}},
      {"\n100,a,256\n-1,a,5\n1,a,-5\n1,a,5,\n1,a\n,a,5\n1,a,1000\n1,a\"b,5\n1,\xff,5\n" + good,
       {{100, "a", 50}}},
      {"18446744073709551616,a,5\n" + good, {{100, "a", 50}}},  // time out of range
      // A malformed record ends where the quoting says, so a quoted id opened and never closed
      // holds the rest of the file: a torn id holding a line feed brings back no line.
      {"1,\"a,5\n" + good, {}},
      {"1767225000,a,90\n1767225600,\"x\n1767225601,a,50\n", {{1767225000, "a", 90}}},
      {"1,\"x\n2,a,5\n\",bad\n" + good, {{100, "a", 50}}},
      {"1,\"x\n2,a,5\n\"\"\n3,a,5\n\"x,5\n" + good, {{100, "a", 50}}},
      // A quotation mark that opens no field ends nothing.
      {"1,\"a\"x,5\n" + good, {{100, "a", 50}}},
      {"1,a\"b\n" + good, {{100, "a", 50}}},
      {"\"1\n2\",a,5\n" + good, {{100, "a", 50}}},
      // A level has at most three digits, leading zeros counted.
      {"1,a,005\n2,a,0050\n3,a,0255\n4,a,00000000000000000000050\n" + good,
       {{1, "a", 5}, {100, "a", 50}}},
      // An id must be UTF-8, quoted or not: a lone continuation byte, a lead byte without its
      // continuation, and a quoted id that hides them behind a comma or a line feed.
      {"1,\x80,5\n2,a\x80,5\n3,\xC3,5\n4,\"\x80\",5\n5,\"a,\xff\",5\n6,\"\xC3\n\",5\n" + good,
       {{100, "a", 50}}},
      {"1,\xC3\xB6\x7F,5\n2,\"\xC3\xB6,\",6\n", {{1, "\xC3\xB6\x7F", 5}, {2, "\xC3\xB6,", 6}}},
      {"[{\"id\": \"a\", \"level\": 5}]", {}},
      {std::string("\x00\x01\xfe,\n\x89PNG", 9), {}},
      {"", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(lines_of(text), expected) << text;
}

constexpr std::uint64_t kNow = 1'767'225'600;
constexpr std::uint64_t kDay = 86400;

class LevelLogFile : public ::testing::Test {
 protected:
  std::string file() const { return dir.read("Quorrel/levels.csv").value_or("<missing>"); }

  ScratchDir dir;
  LevelLog log{dir.file("Quorrel")};
};

TEST_F(LevelLogFile, AppendsChangesAndAnHourlyLineForConnectedLevelsOnly) {
  const std::vector<Device> table = {at("a", 80), at("b,\"c\"", 50),
                                     device("off", false, BatteryState::make_level(30)),
                                     device("quiet", true, BatteryState::not_reported())};
  EXPECT_TRUE(log.record(table, kNow));  // creates the folder and the file
  std::string expected = line(kNow, "a", 80) + line(kNow, "b,\"c\"", 50);
  EXPECT_EQ(file(), expected);

  EXPECT_FALSE(log.record(table, kNow + 60));
  EXPECT_FALSE(log.record(table, kNow + 3600));  // an hour old is not yet more than an hour
  EXPECT_EQ(file(), expected);

  std::vector<Device> changed = table;
  changed[0].battery = BatteryState::make_level(79);
  EXPECT_TRUE(log.record(changed, kNow + 3601));
  expected += line(kNow + 3601, "a", 79) + line(kNow + 3601, "b,\"c\"", 50);
  EXPECT_EQ(file(), expected);
}

TEST_F(LevelLogFile, EachBatteryOfADeviceIsLoggedAndKeptUnderItsOwnId) {
  Device buds = at("buds", 80);
  buds.batteries.resize(3);
  buds.batteries[0].state = BatteryState::make_level(80);
  buds.batteries[1].state = BatteryState::make_level(75);
  buds.batteries[2].state = BatteryState::unreadable();
  buds.other_batteries = {{"right", 75, kNow, true}, {"case", 40, kNow - 60, true}};
  dir.write("Quorrel/levels.csv", line(kNow - 120, "buds/case", 40) +
                                      line(kNow - 120, "buds/gone", 10) +
                                      line(kNow - 120, "other/case", 10));
  EXPECT_TRUE(log.record({buds}, kNow));
  // The case's line is kept though it was not read now; lines of batteries and devices the
  // table does not know are dropped.
  std::string expected = line(kNow - 120, "buds/case", 40) + line(kNow, "buds", 80) +
                         line(kNow, "buds/right", 75);
  EXPECT_EQ(file(), expected);
  EXPECT_FALSE(log.record({buds}, kNow + 60));
  buds.batteries[1].state = BatteryState::make_level(74);
  EXPECT_TRUE(log.record({buds}, kNow + 120));
  EXPECT_EQ(file(), expected + line(kNow + 120, "buds/right", 74));
  EXPECT_EQ(level_histories_from_text(file(), 0).at("buds/right").size(), 2u);
}

TEST_F(LevelLogFile, StartUpCompactionDropsOldRemovedTornAndMalformedLines) {
  const std::uint64_t oldest = kNow - 30 * kDay;
  dir.write("Quorrel/levels.csv", line(oldest - 1, "a", 90) + line(oldest, "a", 88) +
                                      line(oldest + 5, "gone", 40) + "not a line\n" +
                                      line(kNow - 600, "a", 50) + line(kNow - 500, "b", 70) +
                                      "1767225000,b,6");
  // b is still in the table but away; a is unchanged since its last line, ten minutes ago.
  log.record({at("a", 50), device("b", false, BatteryState::unreadable()), at("new", 20)}, kNow);
  EXPECT_EQ(file(), line(oldest, "a", 88) + line(kNow - 600, "a", 50) + line(kNow - 500, "b", 70) +
                        line(kNow, "new", 20));
}

TEST_F(LevelLogFile, ALogOfTheWrongFormIsReplacedByAFreshOne) {
  dir.write("Quorrel/levels.csv", "{\"levels\": [1, 2, 3]}");
  log.record({at("a", 50)}, kNow);
  EXPECT_EQ(file(), line(kNow, "a", 50));
}

TEST_F(LevelLogFile, AfterAFailedAppendTheNextOneFirstRepairsTheFile) {
  log.record({at("a", 50)}, kNow);
  // A folder in the file's place makes the next append fail.
  std::filesystem::remove(dir.file("Quorrel/levels.csv"));
  std::filesystem::create_directory(dir.file("Quorrel/levels.csv"));
  EXPECT_FALSE(log.record({at("a", 49)}, kNow + 60));
  // As if the failed append had left a part of its line behind.
  std::filesystem::remove(dir.file("Quorrel/levels.csv"));
  dir.write("Quorrel/levels.csv", line(kNow, "a", 50) + "1767225660,a,4");
  EXPECT_TRUE(log.record({at("a", 49)}, kNow + 120));
  EXPECT_EQ(file(), line(kNow, "a", 50) + line(kNow + 120, "a", 49));
}

TEST_F(LevelLogFile, AClockSetBackByMoreThanADayStillCompacts) {
  log.record({at("a", 50), at("b", 60)}, kNow);
  log.record({at("a", 50)}, kNow - 2 * kDay);  // b is no longer paired
  EXPECT_EQ(file(), line(kNow, "a", 50) + line(kNow - 2 * kDay, "a", 50));
}

TEST_F(LevelLogFile, CompactsAgainWhileTheProgramRuns) {
  log.record({at("a", 50)}, kNow);
  log.record({at("a", 49)}, kNow + 60);
  log.record({at("a", 49)}, kNow + 30 * kDay + 60);  // the first line is now too old
  EXPECT_EQ(file(), line(kNow + 60, "a", 49) + line(kNow + 30 * kDay + 60, "a", 49));
}

TEST(LevelHistory, EachDeviceOverTheLastWeekOldestFirst) {
  ScratchDir dir;
  EnvOverride local("LOCALAPPDATA", dir.str());
  EXPECT_TRUE(load_level_histories(kNow).empty());  // no log: no history
  dir.write("Quorrel/levels.csv", line(kNow - 7 * kDay - 1, "a", 99) +
                                      line(kNow - 7 * kDay, "a", 98) + line(kNow - 60, "a", 60) +
                                      line(kNow - 120, "a", 61) +  // the clock was set back
                                      line(kNow - 30, "a,b", 10) + line(kNow - 30, "ab", 11) +
                                      line(kNow - 8 * kDay, "old", 50) + "1767225599,a,5");
  EXPECT_EQ(load_level_histories(kNow),
            (LevelHistories{
                {"a", {{kNow - 7 * kDay, 98}, {kNow - 120, 61}, {kNow - 60, 60}}},
                {"a,b", {{kNow - 30, 10}}},
                {"ab", {{kNow - 30, 11}}},
            }));
}

}  // namespace
}  // namespace quorrel
