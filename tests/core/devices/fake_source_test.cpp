/*
 * Checks FakeSource, which produces device readings from a JSON description instead of from
 * hardware. The text given to it is either the description itself, when it starts with an array,
 * or the path of a file that is read again at each scan. Parsing is strict: one bad value makes
 * the whole scan return nothing, which is kept apart from an empty list of devices. The tests
 * cover devices first, then the batteries inside a device, then files.
 */
#include "core/devices/fake_source.h"

#include <gtest/gtest.h>

#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::ScratchDir;

// The defaults are those of a description that leaves the keys out: kind other, connected, and not
// Low Energy.
DeviceReading reading(std::string id, std::string name, BatteryState battery,
                      DeviceKind kind = DeviceKind::other, bool connected = true, bool le = false) {
  return DeviceReading{std::move(id), std::move(name), kind, connected, le, battery};
}

using Readings = std::vector<DeviceReading>;

struct FakeCase {
  const char* name;
  std::string value;  // the raw BT_FAKE_DEVICES value
  // Empty when the description is refused. An array without devices is valid and gives an empty
  // Readings.
  std::optional<Readings> expected;
};

class FakeSourceScan : public ::testing::TestWithParam<FakeCase> {};

TEST_P(FakeSourceScan, ReadsTheInlineDescription) {
  FakeSource source(GetParam().value);
  EXPECT_EQ(source.scan(), GetParam().expected);
}

const BatteryState kNone = BatteryState::not_reported();

// A missing or null id becomes "fake-" plus the name in lower case, by Unicode rules: the last
// sigma takes its word-final form and İ becomes i with a combining dot. A level has to be a whole
// number from 0 to 255 and is then capped, so 250 gives 100 while 256 and 50.0 are refused. In the
// array form the order is name, id, kind, le, connected, level, unreadable. Unknown keys are
// skipped, even with a repeated key inside their value, but a repeated known key is refused.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, FakeSourceScan,
    ::testing::Values(
        FakeCase{"spaced_empty_array", "  [   ]  ", Readings{}},
        FakeCase{"only_a_name", R"([{"name":"Pad"}])", Readings{reading("fake-pad", "Pad", kNone)}},
        FakeCase{"empty_name", R"([{"name":""}])", Readings{reading("fake-", "", kNone)}},
        FakeCase{"every_key",
                 R"([{"name":"Ear","id":"e1","kind":"headphones","le":true,"connected":false,)"
                 R"("level":40,"unreadable":false}])",
                 Readings{reading("e1", "Ear", BatteryState::make_level(40), DeviceKind::headphones,
                                  false, true)}},
        FakeCase{"null_id_and_level", R"([{"name":"M","id":null,"level":null}])",
                 Readings{reading("fake-m", "M", kNone)}},
        FakeCase{"level_250_clamped", R"([{"name":"M","level":250}])",
                 Readings{reading("fake-m", "M", BatteryState::make_level(100))}},
        FakeCase{"unreadable_beats_level", R"([{"name":"M","level":40,"unreadable":true}])",
                 Readings{reading("fake-m", "M", BatteryState::unreadable())}},
        FakeCase{"array_elements",
                 R"([["Kb"],["Pad",null,"gamepad",true,false,5,false]])",
                 Readings{reading("fake-kb", "Kb", kNone),
                          reading("fake-pad", "Pad", BatteryState::make_level(5), DeviceKind::gamepad,
                                  false, true)}},
        FakeCase{"kind_object_form", R"([{"name":"M","kind":{"mouse":null}}])",
                 Readings{reading("fake-m", "M", kNone, DeviceKind::mouse)}},
        FakeCase{"unknown_keys_skipped", R"([{"name":"M","colour":[1,{"x":1,"x":2}],"Name":7}])",
                 Readings{reading("fake-m", "M", kNone)}},
        FakeCase{"same_id_twice", R"([{"name":"A","id":"x"},{"name":"B","id":"x"}])",
                 Readings{reading("x", "A", kNone), reading("x", "B", kNone)}},
        FakeCase{"unicode_lower_id", R"([{"name":"ÆSIR ΟΔΟΣ İ"}])",
                 Readings{reading("fake-æsir οδος i\xCC\x87", "ÆSIR ΟΔΟΣ İ", kNone)}},
        FakeCase{"level_256", R"([{"name":"M","level":256}])", std::nullopt},
        FakeCase{"level_fraction", R"([{"name":"M","level":50.0}])", std::nullopt},
        FakeCase{"level_negative", R"([{"name":"M","level":-1}])", std::nullopt},
        FakeCase{"level_string", R"([{"name":"M","level":"5"}])", std::nullopt},
        FakeCase{"level_bool", R"([{"name":"M","level":true}])", std::nullopt},
        FakeCase{"flag_null", R"([{"name":"M","le":null}])", std::nullopt},
        FakeCase{"kind_capital", R"([{"name":"M","kind":"Mouse"}])", std::nullopt},
        FakeCase{"kind_made_up", R"([{"name":"M","kind":"toaster"}])", std::nullopt},
        FakeCase{"no_name", R"([{"id":"x"}])", std::nullopt},
        FakeCase{"name_null", R"([{"name":null}])", std::nullopt},
        FakeCase{"repeated_key", R"([{"name":"M","level":5,"level":5}])", std::nullopt},
        FakeCase{"eight_values", R"([["M",null,"other",false,true,5,false,0]])", std::nullopt},
        FakeCase{"empty_element_array", R"([[]])", std::nullopt},
        FakeCase{"element_string", R"(["M"])", std::nullopt},
        FakeCase{"text_after", R"([] x)", std::nullopt},
        FakeCase{"truncated", R"([{"name":"M")", std::nullopt},
        FakeCase{"inline_object_is_a_path", R"({"name":"M"})", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Leaves ordinal, minutes and the flags at their defaults. A test sets those on the result, so
// each expected battery shows just what its description adds.
Battery cell(BatteryRole role, BatteryState state, ChargeState charge = ChargeState::unknown,
            ExternalPower power = ExternalPower::unknown) {
  Battery b;
  b.role = role;
  b.state = state;
  b.charge = charge;
  b.power = power;
  return b;
}

// A battery may also be an array, in the order role, level, charge, power, critical,
// service_required, minutes_to_empty. The fourth one therefore gets 30 minutes to empty, and its
// level of 140 is capped at 100.
TEST(FakeSourceBatteries, ReadEveryKeyAndTheHeadlineIsTheFirst) {
  FakeSource source(
      R"([{"name":"Buds","batteries":[)"
      R"({"role":"left","level":80,"charge":"discharging","power":"none"},)"
      R"({"role":3,"level":"unreadable","critical":true,"service_required":true},)"
      R"({"role":null,"level":"not_reported","charge":"charging","power":"wireless",)"
      R"("minutes_to_empty":null,"minutes_to_full":95},)"
      R"(["case",140,"full","wired",false,false,30]]}])");
  const auto readings = source.scan();
  ASSERT_TRUE(readings);
  ASSERT_EQ(readings->size(), 1u);
  const DeviceReading& buds = (*readings)[0];
  // The device has no level of its own, so the headline is taken from the first battery, the left
  // one with 80.
  EXPECT_EQ(buds.battery, BatteryState::make_level(80));
  Battery third = cell(BatteryRole::ordinal, BatteryState::unreadable());
  // A number as the role means a numbered battery: the role becomes ordinal and the number 3 is
  // kept beside it.
  third.ordinal = 3;
  third.critical = third.service_required = true;
  Battery nameless = cell(BatteryRole::none, BatteryState::not_reported(), ChargeState::charging,
                          ExternalPower::wireless);
  nameless.minutes_to_full = 95;
  Battery case_ = cell(BatteryRole::case_, BatteryState::make_level(100), ChargeState::full,
                       ExternalPower::wired);
  case_.minutes_to_empty = 30;
  EXPECT_EQ(buds.batteries,
            (std::vector<Battery>{cell(BatteryRole::left, BatteryState::make_level(80),
                                       ChargeState::discharging, ExternalPower::none),
                                  third, nameless, case_}));
}

// The `charging` flag is enough to create a battery entry, even without a level. A level alone is
// not: it stays in the headline and the list is empty, as the last check shows.
TEST(FakeSourceBatteries, ChargingMakesOneBatteryAndAnOutOfReachDeviceHasNone) {
  const auto scan = [](std::string text) { return FakeSource(std::move(text)).scan(); };
  EXPECT_EQ(scan(R"([{"name":"M","level":30,"charging":true}])")->at(0).batteries,
            std::vector<Battery>{cell(BatteryRole::none, BatteryState::make_level(30),
                                      ChargeState::charging)});
  EXPECT_EQ(scan(R"([{"name":"M","charging":false}])")->at(0).batteries,
            std::vector<Battery>{cell(BatteryRole::none, BatteryState::not_reported(),
                                      ChargeState::discharging)});
  // The headline level, when given, is the first battery's.
  EXPECT_EQ(scan(R"([{"name":"M","level":30,"batteries":[{"level":90}]}])")->at(0).batteries,
            std::vector<Battery>{cell(BatteryRole::none, BatteryState::make_level(30))});
  // The batteries are dropped for a device that is not connected, but the headline level of 90
  // taken from them remains.
  const auto off = scan(R"([{"name":"M","connected":false,"batteries":[{"level":90}]}])");
  EXPECT_EQ(off->at(0).battery, BatteryState::make_level(90));
  EXPECT_TRUE(off->at(0).batteries.empty());
  EXPECT_TRUE(scan(R"([{"name":"M","level":30}])")->at(0).batteries.empty());
}

// The case battery names neither `approximate` nor `place`, so it shows the defaults: an exact
// level and an unknown place.
TEST(FakeSourceBatteries, SimulateEarbudsReadFromTheirBroadcasts) {
  const auto readings = FakeSource(
      R"([{"name":"Pods","batteries":[{"role":"left","level":80,"approximate":true,"place":"in_ear"},)"
      R"({"role":"right","level":60,"approximate":true,"place":"in_case"},{"role":"case","level":40}]}])")
                            .scan();
  ASSERT_TRUE(readings);
  const auto& batteries = readings->at(0).batteries;
  ASSERT_EQ(batteries.size(), 3u);
  EXPECT_TRUE(batteries[0].approximate);
  EXPECT_EQ(batteries[0].place, BatteryPlace::in_ear);
  EXPECT_EQ(batteries[1].place, BatteryPlace::in_case);
  EXPECT_FALSE(batteries[2].approximate);
  EXPECT_EQ(batteries[2].place, BatteryPlace::unknown);
}

// Wrong letter case, wrong type, out of range and a repeated key are refused alike. In a role, the
// numbers 0 and 256 are both outside the range, and true does not pass for a number.
TEST(FakeSourceBatteries, RefuseAnythingButTheirOwnValues) {
  for (const char* battery :
       {R"({"role":"Left"})", R"({"role":"top"})", R"({"role":0})", R"({"role":256})",
        R"({"role":true})", R"({"level":"low"})", R"({"level":-1})", R"({"level":256})",
        R"({"charge":"Charging"})", R"({"charge":null})", R"({"power":"usb"})",
        R"({"critical":1})", R"({"minutes_to_full":16777214})", R"({"role":"left","role":"right"})",
        R"({"approximate":1})", R"({"place":"in_pocket"})", R"({"place":true})",
        R"("left")"}) {
    // The device around the battery is valid in itself, so a refusal can come just from the
    // fragment under test.
    const std::string text = std::string(R"([{"name":"M","batteries":[)") + battery + "]}]";
    EXPECT_EQ(FakeSource(text).scan(), std::nullopt) << battery;
  }
  // Here the fault lies one level up: `batteries` has to be an array and `charging` a boolean.
  EXPECT_EQ(FakeSource(R"([{"name":"M","batteries":{}}])").scan(), std::nullopt);
  EXPECT_EQ(FakeSource(R"([{"name":"M","charging":"yes"}])").scan(), std::nullopt);
}

TEST(FakeSourceFile, ReadsTheFileAtEveryScan) {
  ScratchDir dir;
  // The spaces and the newline around the path have to be trimmed, or the file written below would
  // not be found. The source is created before the file exists and is used for the whole test.
  FakeSource source("  " + dir.file("devices.json") + "\n");
  EXPECT_EQ(source.scan(), std::nullopt);  // not there yet

  // Two byte order marks and white space before the array are passed over, so a file saved by an
  // editor that adds such a mark still reads.
  dir.write("devices.json", "\xEF\xBB\xBF\xEF\xBB\xBF \n[{\"name\":\"M\",\"level\":9}]\n");
  EXPECT_EQ(source.scan(), (Readings{reading("fake-m", "M", BatteryState::make_level(9))}));

  // The same source now gives an empty list, which it could not do if it kept the earlier content.
  dir.write("devices.json", "[]");
  EXPECT_EQ(source.scan(), Readings{});

  // Inline, a text that starts with a brace is taken for a path. Inside a file it is parsed as
  // JSON and refused because the top level is not an array.
  dir.write("devices.json", "{\"name\":\"M\"}");
  EXPECT_EQ(source.scan(), std::nullopt);

  // The byte 0xFF cannot occur in UTF-8. The file is refused as a whole and the name is not
  // repaired, unlike the broken UTF-16 names of scanned devices.
  dir.write("devices.json", "[{\"name\":\"\xFF\"}]");
  EXPECT_EQ(source.scan(), std::nullopt);
}

// If the carriage return stayed on, it would become part of the file name and the scan would find
// no file. Both endings are tried, so trimming the newline alone is not enough.
TEST(FakeSourceFile, PathEndingInACarriageReturnIsTrimmed) {
  ScratchDir dir;
  dir.write("devices.json", "[{\"name\":\"M\",\"level\":9}]");
  for (const char* ending : {"\r", "\r\n"}) {
    FakeSource source(dir.file("devices.json") + ending);
    EXPECT_EQ(source.scan(), (Readings{reading("fake-m", "M", BatteryState::make_level(9))}));
  }
}

}  // namespace
}  // namespace quorrel
