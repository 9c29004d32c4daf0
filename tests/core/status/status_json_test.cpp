// What the status file and `quorrel --status` tell other programs about each device.
#include "core/status/status_json.h"

#include <gtest/gtest.h>

#include "core/base/iso_time.h"
#include "core/base/json_read.h"

namespace quorrel {
namespace {

// A connected device whose remembered level equals its current one. Its batteries list stays
// empty, so tests that need separate batteries fill it themselves.
Device connected(std::string id, std::string name, std::uint8_t level) {
  Device device;
  device.id = std::move(id);
  device.name = std::move(name);
  device.kind = DeviceKind::headphones;
  device.connected = true;
  device.battery = BatteryState::make_level(level);
  device.last_level = level;
  device.last_seen = 1799000000;
  return device;
}

// Without a level the battery is unreadable, which the report shows as a null level.
Battery battery(BatteryRole role, std::optional<std::uint8_t> level,
                ChargeState charge = ChargeState::unknown) {
  Battery b;
  b.role = role;
  b.state = level ? BatteryState::make_level(*level) : BatteryState::unreadable();
  b.charge = charge;
  return b;
}

// Reads the report back so that tests compare values and not spacing. Repeated keys are checked
// here because a JSON reader may quietly keep just one of the values.
Json parsed(const StatusReport& report) {
  const std::string text = status_json(report);
  const auto document = parse_json_document(text);
  EXPECT_TRUE(document.has_value()) << text;
  EXPECT_TRUE(document->objects_with_repeated_keys.empty()) << text;
  return document ? document->value : Json();
}

TEST(IsoTime, WritesUtcDatesAcrossLeapDaysAndCenturies) {
  // 951782400 is exactly 11016 days of 86400 seconds: 10957 days lead to 1 January 2000, and 59
  // more to 29 February. Several cases sit one second either side of a midnight, where a wrong day
  // count would show. The last one no longer fits in 32 bits.
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "1970-01-01T00:00:00Z"},
      {951782400, "2000-02-29T00:00:00Z"},       // a leap day of a year divisible by 400
      {951868799, "2000-02-29T23:59:59Z"},
      {951868800, "2000-03-01T00:00:00Z"},
      {1799000000, "2027-01-03T18:13:20Z"},
      {4107542400, "2100-03-01T00:00:00Z"},      // 2100 has no 29 February
      {4107542399, "2100-02-28T23:59:59Z"},
      {253402300799, "9999-12-31T23:59:59Z"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(iso_utc_time(seconds), text) << seconds;
}

TEST(StatusJson, TopLevelNamesTheFormatTheTimeAndTheDevicesInTableOrder) {
  StatusReport report;
  report.now = 1799000060;
  // The ids and names are deliberately out of alphabetical order, so sorting by either would fail
  // the checks below.
  report.devices = {connected("b", "Second", 10), connected("a", "First", 90)};
  const Json json = parsed(report);
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["time"], "2027-01-03T18:14:20Z");
  ASSERT_EQ(json["devices"].size(), 2u);
  EXPECT_EQ(json["devices"][0]["id"], "b");
  EXPECT_EQ(json["devices"][1]["id"], "a");

  // This one is compared as text, because parsing would hide the indentation, the empty list on
  // one line and the closing line break.
  report.devices.clear();
  EXPECT_EQ(status_json(report),
            "{\n  \"version\": 1,\n  \"time\": \"2027-01-03T18:14:20Z\",\n  \"devices\": []\n}\n");
}

// One device per state a reader must tell apart.
TEST(StatusJson, EachDeviceSaysItsStateLevelAndHistory) {
  Device never = connected("n", "Never", 0);
  never.connected = false;
  never.battery = BatteryState::unreadable();
  // With no level and a last_seen of zero, both fields must come out as null; a zero time must not
  // be written as a date in 1970.
  never.last_level.reset();
  never.last_seen = 0;
  // Keeps the 44 that the helper stored as last_level, though its current battery can no longer be
  // read.
  Device gone = connected("g", "Gone", 44);
  gone.connected = false;
  gone.battery = BatteryState::unreadable();
  Device silent = connected("s", "Silent", 0);
  silent.battery = BatteryState::not_reported();
  silent.last_level = 12;
  // Its last_level stays 0, a real level that must be written as 0 and not confused with null.
  Device broken = connected("u", "Broken", 0);
  broken.battery = BatteryState::unreadable();

  struct Case {
    Device device;
    std::string state;
    // The expected values are Json so that a row can ask for a number, a string or null in the
    // same column.
    Json level;
    Json last_level;
    Json last_seen;
    // A connected device with an empty batteries list still gets one entry, made from its overall
    // battery; a disconnected one gets none.
    std::size_t batteries;
  };
  const std::vector<Case> cases = {
      {connected("l", "Level", 55), "level", 55, 55, "2027-01-03T18:13:20Z", 1},
      {silent, "not_reported", nullptr, 12, "2027-01-03T18:13:20Z", 1},
      {broken, "unreadable", nullptr, 0, "2027-01-03T18:13:20Z", 1},
      // A remembered level is not the current one.
      {gone, "disconnected", nullptr, 44, "2027-01-03T18:13:20Z", 0},
      {never, "disconnected", nullptr, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    StatusReport report;
    report.devices = {c.device};
    // Kept as a copy, since parsed returns a temporary that is gone after this line.
    const Json device = parsed(report)["devices"][0];
    EXPECT_EQ(device["state"], c.state) << c.device.id;
    EXPECT_EQ(device["connected"], c.device.connected) << c.device.id;
    EXPECT_EQ(device["level"], c.level) << c.device.id;
    EXPECT_EQ(device["last_level"], c.last_level) << c.device.id;
    EXPECT_EQ(device["last_seen"], c.last_seen) << c.device.id;
    EXPECT_EQ(device["batteries"].size(), c.batteries) << c.device.id;
    EXPECT_EQ(device["kind"], "headphones") << c.device.id;
  }
}

TEST(StatusJson, EveryBatteryWithItsKeyRoleLevelAndCharge) {
  Device buds = connected("buds", "Buds", 80);
  Battery left = battery(BatteryRole::left, 80, ChargeState::discharging);
  left.minutes_to_empty = 240;
  Battery right = battery(BatteryRole::right, 75);
  Battery charging_case = battery(BatteryRole::case_, 40, ChargeState::charging);
  charging_case.power = ExternalPower::wired;
  charging_case.minutes_to_full = 30;
  // Covers two things at once: a battery known by number instead of by place, and one without a
  // level.
  Battery third = battery(BatteryRole::ordinal, std::nullopt);
  third.ordinal = 3;
  // The left role is taken already, so this battery's key becomes "#5", its position in the list
  // counted from one, while its role stays "left". Keys thus remain distinct within a device.
  Battery twin = battery(BatteryRole::left, 10);  // a role the list already has
  buds.batteries = {left, right, charging_case, third, twin};
  StatusReport report;
  report.devices = {buds};
  const Json device = parsed(report)["devices"][0];
  // The case is the one battery that charges here, and that is enough for the device to count as
  // charging.
  EXPECT_EQ(device["charging"], true);
  const Json& batteries = device["batteries"];
  ASSERT_EQ(batteries.size(), 5u);
  // The columns are key, role, number, level and charge. The number is null except for the ordinal
  // battery, whose key is that same number as text.
  const std::vector<std::tuple<Json, Json, Json, Json, Json>> expected = {
      {"left", "left", nullptr, 80, "discharging"},
      {"right", "right", nullptr, 75, "unknown"},
      {"case", "case", nullptr, 40, "charging"},
      {"3", "ordinal", 3, nullptr, "unknown"},
      {"#5", "left", nullptr, 10, "unknown"},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [key, role, number, level, charge] = expected[i];
    EXPECT_EQ(batteries[i]["key"], key) << i;
    EXPECT_EQ(batteries[i]["role"], role) << i;
    EXPECT_EQ(batteries[i]["number"], number) << i;
    EXPECT_EQ(batteries[i]["level"], level) << i;
    EXPECT_EQ(batteries[i]["charge"], charge) << i;
  }
  // An estimate that was not set is null, whereas a power source that was not set is the word
  // "unknown".
  EXPECT_EQ(batteries[0]["minutes_to_empty"], 240);
  EXPECT_EQ(batteries[0]["minutes_to_full"], nullptr);
  EXPECT_EQ(batteries[2]["minutes_to_full"], 30);
  EXPECT_EQ(batteries[2]["power"], "wired");
  EXPECT_EQ(batteries[1]["power"], "unknown");
}

TEST(StatusJson, TheUsersNameFirstAndTheSystemsBeside) {
  StatusReport report;
  report.devices = {connected("a", "WH-1000XM4", 50), connected("b", "WH-1000XM4", 60)};
  // The pairs stand in the opposite order to the devices, and both devices share a system name, so
  // a name can be matched by id alone.
  report.names = {{"b", "Kitchen headset"}, {"a", ""}};  // an empty name is no name
  const Json json = parsed(report);
  EXPECT_EQ(json["devices"][0]["name"], "WH-1000XM4");
  EXPECT_EQ(json["devices"][0]["system_name"], "WH-1000XM4");
  EXPECT_EQ(json["devices"][1]["name"], "Kitchen headset");
  EXPECT_EQ(json["devices"][1]["system_name"], "WH-1000XM4");
}

TEST(StatusJson, TimeLeftOnlyForAConnectedDeviceWithAnEstimate) {
  Device gone = connected("gone", "Gone", 30);
  gone.connected = false;
  StatusReport report;
  report.now = 1799000000;
  report.devices = {connected("a", "A", 50), connected("b", "B", 60), gone};
  // 1799036000 is 36000 seconds, or ten hours, after now: 18:13:20 becomes 04:13:20 on the next
  // day. The device that is gone has an estimate too, and its null shows that being connected is
  // also required.
  report.empty_at = {{"a", 1799036000}, {"gone", 1799036000}};
  const Json json = parsed(report);
  EXPECT_EQ(json["devices"][0]["empty_at"], "2027-01-04T04:13:20Z");
  EXPECT_EQ(json["devices"][1]["empty_at"], nullptr);
  EXPECT_EQ(json["devices"][2]["empty_at"], nullptr);
}

// Names come from devices and from whoever named them: none of them may break the file.
TEST(StatusJson, AnyNameGivesValidJsonThatReadsBackAsTheName) {
  // A byte that is not valid UTF-8 becomes one U+FFFD, so the cut character of two bytes gives two
  // of them. The name with a zero byte needs its length of 8 spelled out, or the string would end
  // after "Nul".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Quote \" and \\ backslash", "Quote \" and \\ backslash"},
      {"Tab\tLine\nReturn\rBell\a", "Tab\tLine\nReturn\rBell\a"},
      {std::string("Nul\0byte", 8), std::string("Nul\0byte", 8)},
      {"耳机 🎧 Ünïcødé", "耳机 🎧 Ünïcødé"},
      {"Bad \xff\xfe bytes", "Bad \xEF\xBF\xBD\xEF\xBF\xBD bytes"},
      {"Cut \xe8\x80", "Cut \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"</script>\u2028", "</script>\u2028"},
  };
  for (const auto& [name, read_back] : cases) {
    StatusReport report;
    // The id carries a bad byte as well, because ids pass through the same output as names.
    report.devices = {connected("id \xff", name, 50)};
    const Json device = parsed(report)["devices"][0];
    EXPECT_EQ(device["name"], read_back) << name;
    EXPECT_EQ(device["system_name"], read_back) << name;
    EXPECT_EQ(device["id"], "id \xEF\xBF\xBD") << name;
  }
}

TEST(AsciiJson, EscapesEveryCharacterBeyondAsciiAndReadsBackTheSame) {
  StatusReport report;
  report.devices = {connected("x", "Casque ü 耳机 🎧 \"q\"", 50)};
  const std::string json = status_json(report);
  const std::string ascii = ascii_json(json);
  // Plain char may be signed, and then a byte above 0x7F would be negative and pass the
  // comparison; the cast prevents that.
  for (const char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80u);
  // The headphone sign is U+1F3A7, beyond sixteen bits, so JSON writes it as a surrogate pair:
  // 0xF3A7 remains after subtracting 0x10000, which splits into d83c and dfa7. The quotes keep the
  // single backslash they had before.
  EXPECT_NE(ascii.find(R"(Casque \u00fc \u8033\u673a \ud83c\udfa7 \"q\")"), std::string::npos)
      << ascii;
  const auto original = parse_json_document(json);
  const auto escaped = parse_json_document(ascii);
  // Stops the test here when either text fails to parse, since both results are dereferenced next.
  ASSERT_TRUE(original && escaped);
  EXPECT_EQ(original->value, escaped->value);
}

}  // namespace
}  // namespace quorrel
