/*
 * Pins the JSON form of the remembered devices, what the parser accepts, and what saving and
 * loading do on disk. Small builders make Device values that are compared with whole texts or with
 * parsed records, so a changed default or a moved space shows up as a failure. The parameterised
 * cases cover the parser, which answers with all records or with nothing. The disk tests point
 * LOCALAPPDATA at a scratch folder before they call the save and load functions.
 */
#include "core/history/device_history.h"

#include <gtest/gtest.h>

#include "core/settings/paths.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// Leaves every other field at its default. The parse cases rely on this: a record that gives only
// id and name must equal such a Device, so the defaults of the parser and of the struct have to
// agree.
Device stored(std::string id, std::string name) {
  Device d;
  d.id = std::move(id);
  d.name = std::move(name);
  return d;
}

// Must stay in step with kTravelMouseFile, field by field. armed is not set here, and the text
// shows it as true, the default.
Device travel_mouse() {
  Device d = stored("001a7dda7113", "Travel Mouse");
  d.kind = DeviceKind::mouse;
  d.le = true;
  d.last_level = 64;
  d.last_seen = 1767225600;
  return d;
}

// Kept as an array and not a pointer, so that sizeof gives the length, counting the closing NUL.
// Other tests cut its tail off by a fixed count, so a change to the last lines of this text
// changes those counts too.
constexpr char kTravelMouseFile[] =
    "[\n"
    "  {\n"
    "    \"id\": \"001a7dda7113\",\n"
    "    \"name\": \"Travel Mouse\",\n"
    "    \"kind\": \"mouse\",\n"
    "    \"le\": true,\n"
    "    \"last_level\": 64,\n"
    "    \"last_seen\": 1767225600,\n"
    "    \"armed\": true\n"
    "  }\n"
    "]";

TEST(DeviceHistoryFile, WritesTheExactPrettyForm) {
  EXPECT_EQ(serialize_device_history({}), "[]");
  EXPECT_EQ(serialize_device_history({travel_mouse()}), kTravelMouseFile);
  Device second = stored("b", "B");
  second.armed = false;
  // Taking 3 off sizeof drops the NUL, the closing bracket and the line feed before it. The text
  // then ends at the first record's brace, where a comma and the second record can follow.
  EXPECT_EQ(serialize_device_history({travel_mouse(), second}),
            std::string(kTravelMouseFile, sizeof kTravelMouseFile - 3) +
                ",\n  {\n    \"id\": \"b\",\n    \"name\": \"B\",\n    \"kind\": \"other\",\n"
                "    \"le\": false,\n    \"last_level\": null,\n    \"last_seen\": 0,\n"
                "    \"armed\": false\n  }\n]");
}

TEST(DeviceHistoryFile, EscapesOnlyWhatJsonNeedsAndRoundTrips) {
  Device odd = stored("\x1f", "Say \"hi\"\\\n\r\t\b\f\x7f K\xC3\xB6rfu \xE2\x9C\x93 \xF0\x9F\x8E\xA7");
  const std::string text = serialize_device_history({odd, travel_mouse()});
  EXPECT_NE(text.find(R"("id": "\u001f")"), std::string::npos);
  EXPECT_NE(text.find("\"name\": \"Say \\\"hi\\\"\\\\\\n\\r\\t\\b\\f\x7f K\xC3\xB6rfu \xE2\x9C\x93 "
                      "\xF0\x9F\x8E\xA7\""),
            std::string::npos);
  const auto back = parse_device_history(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (std::vector<Device>{odd, travel_mouse()}));
  // Writing the parsed records again must give the same bytes, so that loading and saving do not
  // alter a file.
  EXPECT_EQ(serialize_device_history(*back), text);
}

// The name becomes part of the test's name, so it must be unique among the cases and hold only
// letters, digits and underscores.
struct LoadCase {
  const char* name;
  std::string text;
  std::optional<std::vector<Device>> expected;  // nothing: the file is invalid
};

class DeviceHistoryParse : public ::testing::TestWithParam<LoadCase> {};

TEST_P(DeviceHistoryParse, GivesTheRecordsOrRejectsTheWholeFile) {
  EXPECT_EQ(parse_device_history(GetParam().text), GetParam().expected);
}

Device with_level(Device d, std::uint8_t level) {
  d.last_level = level;
  return d;
}

Device disarmed_gamepad_le() {
  Device d = stored("x", "X");
  d.kind = DeviceKind::gamepad;
  d.le = true;
  d.last_level = 7;
  // The largest 64-bit value, which must still be read exactly; the seen_overflow case is one
  // higher and is rejected.
  d.last_seen = 18446744073709551615ULL;
  d.armed = false;
  return d;
}

// A record may be an object with its keys in any order, or an array in the order id, name, kind,
// le, last_level, last_seen, armed, where values after the name may be left off. A kind is a
// lower-case string or an object with that one key set to null. Levels are held to the range of a
// byte, not to 100, so 150 is kept and 256 rejected. Unknown keys are skipped, even when their
// value repeats a key, but a known key given twice rejects the file.
INSTANTIATE_TEST_SUITE_P(
    Files, DeviceHistoryParse,
    ::testing::Values(
        LoadCase{"empty_array", " [ ] \n", std::vector<Device>{}},
        LoadCase{"only_id_and_name", R"([{"id":"a","name":"A"}])",
                 std::vector<Device>{stored("a", "A")}},
        LoadCase{"array_record_short", R"([["a","A"]])", std::vector<Device>{stored("a", "A")}},
        LoadCase{"array_record_full", R"([["x","X","gamepad",true,7,18446744073709551615,false]])",
                 std::vector<Device>{disarmed_gamepad_le()}},
        LoadCase{"object_record_full",
                 R"([{"armed":false,"last_seen":18446744073709551615,"last_level":7,"le":true,)"
                 R"("kind":"gamepad","name":"X","id":"x"}])",
                 std::vector<Device>{disarmed_gamepad_le()}},
        LoadCase{"kind_object_form", R"([{"id":"a","name":"A","kind":{"mouse":null}}])",
                 [] {
                   Device d = stored("a", "A");
                   d.kind = DeviceKind::mouse;
                   return std::vector<Device>{d};
                 }()},
        LoadCase{"level_150_kept", R"([{"id":"a","name":"A","last_level":150}])",
                 std::vector<Device>{with_level(stored("a", "A"), 150)}},
        LoadCase{"unknown_members_skipped",
                 R"([{"id":"a","future":{"k":1,"k":2},"name":"A","last_level":null}])",
                 std::vector<Device>{stored("a", "A")}},
        LoadCase{"same_id_twice_kept", R"([["a","A"],["a","B"]])",
                 std::vector<Device>{stored("a", "A"), stored("a", "B")}},
        LoadCase{"kind_capital", R"([{"id":"a","name":"A","kind":"Mouse"}])", std::nullopt},
        LoadCase{"kind_object_two_keys", R"([{"id":"a","name":"A","kind":{"mouse":null,"other":null}}])",
                 std::nullopt},
        LoadCase{"kind_object_repeated", R"([{"id":"a","name":"A","kind":{"mouse":null,"mouse":null}}])",
                 std::nullopt},
        LoadCase{"kind_object_value", R"([{"id":"a","name":"A","kind":{"mouse":1}}])", std::nullopt},
        LoadCase{"kind_null", R"([{"id":"a","name":"A","kind":null}])", std::nullopt},
        LoadCase{"level_256", R"([{"id":"a","name":"A","last_level":256}])", std::nullopt},
        LoadCase{"level_negative", R"([{"id":"a","name":"A","last_level":-1}])", std::nullopt},
        LoadCase{"level_fraction", R"([{"id":"a","name":"A","last_level":64.5}])", std::nullopt},
        LoadCase{"level_quoted", R"([{"id":"a","name":"A","last_level":"64"}])", std::nullopt},
        LoadCase{"seen_overflow", R"([{"id":"a","name":"A","last_seen":18446744073709551616}])",
                 std::nullopt},
        LoadCase{"armed_null", R"([{"id":"a","name":"A","armed":null}])", std::nullopt},
        LoadCase{"le_string", R"([{"id":"a","name":"A","le":"true"}])", std::nullopt},
        LoadCase{"id_missing", R"([{"name":"A"}])", std::nullopt},
        LoadCase{"name_missing", R"([["a"]])", std::nullopt},
        LoadCase{"id_number", R"([{"id":1,"name":"A"}])", std::nullopt},
        LoadCase{"repeated_key", R"([{"id":"a","name":"A","name":"B"}])", std::nullopt},
        LoadCase{"eight_values", R"([["a","A","other",false,null,0,true,1]])", std::nullopt},
        LoadCase{"record_not_object", R"(["a"])", std::nullopt},
        LoadCase{"top_level_object", R"({"id":"a","name":"A"})", std::nullopt},
        LoadCase{"byte_order_mark", "\xEF\xBB\xBF[]", std::nullopt},
        LoadCase{"empty", "", std::nullopt},
        LoadCase{"text_after", "[] ]", std::nullopt},
        LoadCase{"truncated", R"([{"id":"a","name":"A"})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class DeviceHistoryOnDisk : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Declared after dir because members are initialised in order and this one needs the folder's
  // path. It is also destroyed first, while the folder object still exists.
  EnvOverride local_app_data{"LOCALAPPDATA", dir.str()};
};

// The connection and the current battery reading are not part of the file, so a live device is
// written just like a remembered one and comes back without them.
TEST_F(DeviceHistoryOnDisk, SavedTableLoadsBackDisconnectedAndUnreadable) {
  Device live = travel_mouse();
  live.connected = true;
  live.battery = BatteryState::make_level(64);
  save_device_history({live});
  EXPECT_EQ(dir.read("Quorrel/devices.json"), kTravelMouseFile);
  const std::vector<Device> loaded = load_device_history();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_FALSE(loaded[0].connected);
  EXPECT_EQ(loaded[0].battery, BatteryState::unreadable());
  EXPECT_EQ(loaded[0], travel_mouse());
}

TEST_F(DeviceHistoryOnDisk, BadFilesGiveAnEmptyHistoryAndStayUntouched) {
  EXPECT_TRUE(load_device_history().empty());  // no file at all
  // The last text is cut at 40 characters, which falls inside the second key: 32 for the lines up
  // to the id, then four spaces and the start of "name".
  for (const std::string& bad : {std::string("\xEF\xBB\xBF") + kTravelMouseFile,
                                std::string("[{\"id\":\"\xC0\xAF\",\"name\":\"A\"}]"),  // overlong
                                std::string(kTravelMouseFile).substr(0, 40)}) {
    dir.write("Quorrel/devices.json", bad);
    EXPECT_TRUE(load_device_history().empty());
    // Loading must not replace a file it can't read, so its content is still there afterwards.
    EXPECT_EQ(dir.read("Quorrel/devices.json"), bad);
  }
}


TEST(DeviceHistoryFile, ADeviceWithMoreBatteriesGetsOneKeyMoreAndReadsBack) {
  Device buds = travel_mouse();
  buds.other_batteries = {{"right", 75, 1767225600, true}, {"#3", std::nullopt, 0, false}};
  const std::string text = serialize_device_history({buds});
  // Taking 7 off sizeof removes the NUL and everything after the value of armed, so the new key
  // can follow it inside the same record.
  EXPECT_EQ(text, std::string(kTravelMouseFile, sizeof kTravelMouseFile - 7) +
                      ",\n    \"batteries\": [\n"
                      "      {\n        \"key\": \"right\",\n        \"last_level\": 75,\n"
                      "        \"last_seen\": 1767225600,\n        \"armed\": true\n      },\n"
                      "      {\n        \"key\": \"#3\",\n        \"last_level\": null,\n"
                      "        \"last_seen\": 0,\n        \"armed\": false\n      }\n"
                      "    ]\n  }\n]");
  EXPECT_EQ(parse_device_history(text), std::vector<Device>{buds});
  // Every record of a one-battery device stays byte for byte what it was.
  buds.other_batteries.clear();
  // What adds the key is other_batteries; a single live battery without any history of others
  // leaves the record as before.
  buds.batteries = {Battery{}};
  EXPECT_EQ(serialize_device_history({buds}), kTravelMouseFile);
}

TEST(DeviceHistoryFile, TheBatteriesKeyIsStrictAndTheArrayFormKeepsSevenValues) {
  const auto with = [](std::string batteries) {
    return R"([{"id":"a","name":"A","batteries":)" + batteries + "}]";
  };
  EXPECT_EQ(parse_device_history(with("[]"))->at(0).other_batteries.size(), 0u);
  // Only the key is required. The rest defaults to no level, last seen 0 and armed, as it does for
  // a device.
  EXPECT_EQ(parse_device_history(with(R"([{"key":"left"}])"))->at(0).other_batteries,
            (std::vector<BatteryHistory>{{"left", std::nullopt, 0, true}}));
  EXPECT_EQ(parse_device_history(with(R"([["case",40,9,false]])"))->at(0).other_batteries,
            (std::vector<BatteryHistory>{{"case", 40, 9, false}}));
  // Each text breaks one rule: wrong type, missing key, level above 255, repeated key, or a fifth
  // value in the array form.
  for (const char* bad : {R"(null)", R"({})", R"([{"last_level":40}])", R"([{"key":3}])",
                          R"([{"key":"a","last_level":256}])", R"([{"key":"a","armed":1}])",
                          R"([{"key":"a","key":"b"}])", R"([["a",1,2,true,5]])"}) {
    EXPECT_FALSE(parse_device_history(with(bad))) << bad;
  }
  // In the array form an eighth value is refused even if it is an empty battery list; the same
  // record with seven values, below, is accepted.
  EXPECT_FALSE(parse_device_history(R"([["a","A","other",false,null,0,true,[]]])"));
  EXPECT_TRUE(parse_device_history(R"([["a","A","other",false,null,0,true]])"));
}

}  // namespace
}  // namespace quorrel
