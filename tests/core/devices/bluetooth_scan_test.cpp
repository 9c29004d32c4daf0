/*
 * Checks scan_bluetooth, which merges Low Energy devices, classic devices and the battery map into
 * one list of readings, against a scripted operating system. A script describes the devices and
 * which step fails, and the scan runs on it; the table cases compare the readings as text, and the
 * call tests compare the recorded order of calls. The battery map is read first, then Low Energy
 * devices, then classic ones, which are matched to the earlier readings by address. A device that
 * does not open is left out, whereas a failed step such as address, status or name makes the whole
 * scan fail. The last tests cover devices with several battery services.
 */
#include "core/devices/bluetooth_scan.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/devices/scripted_bluetooth_os.h"
#include "support/readings_text.h"

namespace quorrel {
namespace {

using testing::BluetoothScript;
using testing::classic;
using testing::describe;
using ::testing::ElementsAre;
using testing::id_list;
using testing::le;
using testing::ScriptedBluetoothOs;
using Readings = std::vector<DeviceReading>;

// The address in with_map_level's node ID, so a map level applies to this device and not to kB.
constexpr std::uint64_t kA = 0x001a7dda7113;
constexpr std::uint64_t kB = 0xa0b1c2d3e4f5;
const BatteryState kNone = BatteryState::not_reported();
const BatteryState kUnreadable = BatteryState::unreadable();
BatteryState level(std::uint8_t percent) { return BatteryState::make_level(percent); }

// Takes no list of batteries, so the expected readings of the table cases carry just the headline
// battery.
DeviceReading reading(std::string id, std::string name, DeviceKind kind, bool connected, bool le,
                      BatteryState battery) {
  return DeviceReading{std::move(id), std::move(name), kind, connected, le, battery};
}

// The battery map holds `level` for kA, from a BTHENUM node.
BluetoothScript with_map_level(std::uint8_t level_byte) {
  BluetoothScript script;
  const std::u16string id = u"BTHENUM\\DEV_001A7DDA7113\\1";
  // The list announces the ID and the node supplies its level. Both must use the same string, or
  // the ID is listed without a node to be found.
  script.enumerators[u"BTHENUM"] = id_list({id});
  script.node(id, level_byte);
  return script;
}

// Takes the script by value and returns it, so that calls nest:
// with_classic(with_le(with_map_level(9), ...), ...) sets up map, Low Energy and classic devices
// in one expression. The device list is replaced, not extended.
BluetoothScript with_le(BluetoothScript script, std::vector<testing::ScriptedLe> devices) {
  script.le = std::move(devices);
  return script;
}

BluetoothScript with_classic(BluetoothScript script,
                             std::vector<testing::ScriptedClassic> devices) {
  script.classic = std::move(devices);
  return script;
}

// Makes one step of a device fail: the field named by the member pointer must be an optional, and
// an empty one stands for a failed call. The device is a copy, so the rest of it keeps working
// values.
template <class Device, class Field>
Device without(Device device, Field field) {
  device.*field = std::nullopt;
  return device;
}

// An empty `expected` means the scan as a whole fails. That differs from an empty Readings, which
// is a scan that worked and found no devices, as in no_paired_devices.
struct ScanCase {
  const char* name;
  BluetoothScript script;
  std::optional<Readings> expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class BluetoothScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(BluetoothScan, ProducesTheReadings) {
  ScriptedBluetoothOs os(GetParam().script);
  // Both sides go through describe, so a mismatch shows as readable text, and a failed scan can be
  // compared in the same way as a list.
  EXPECT_EQ(describe(scan_bluetooth(os)), describe(GetParam().expected));
}

// Shared by the three instantiations. GoogleTest requires names that are unique within an
// instantiation and made of letters, digits and underscores.
std::string case_name(const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; }

using S = testing::ScriptedLe;
using C = testing::ScriptedClassic;
// Category 0x0F and subcategory 2 give 0x3C2, since the shift binds tighter than the bitwise or.
constexpr std::uint16_t kMouseAppearance = 0x0F << 6 | 2;
constexpr std::uint32_t kHeadsetClass = 0x240404;  // audio/video, wearable headset
constexpr auto kMouse = DeviceKind::mouse;
constexpr auto kOther = DeviceKind::other;
constexpr auto kAudio = DeviceKind::headphones;

// A lookup holds a status, 0 for success, and then a count. {1, 1} therefore reports one service
// along with a failure, and the status has to win over the count.
S le_services(GattLookup lookup) {
  S device = le(kA, true);
  device.services = lookup;
  return device;
}
// gatt(50) first sets up a battery that can be read, then this one step is overridden. If the scan
// went on past the bad step, 50 would show up in the result.
S le_characteristics(std::optional<GattLookup> lookup) {
  S device = le(kA, true).gatt(50);
  device.characteristics = lookup;
  return device;
}
// Same approach one step later: the service and its characteristic are found, and reading the
// value is what goes wrong.
S le_value(std::optional<GattValue> value) {
  S device = le(kA, true).gatt(50);
  device.value = value;
  return device;
}
// Uses kB so that the device is easy to tell from the kA device listed after it: the expected
// readings hold kA alone, and the scan has carried on.
S le_not_opening() {
  S device = le(kB, true);
  device.opens = false;
  return device;
}

// For a connected device a level read over GATT comes first, even 0 against 20 in the map, then
// the map's level. With neither, the reason decides: no battery service or no characteristic gives
// not_reported, while a step that failed or an empty value gives unreadable. A device that is not
// connected is unreadable whatever the map holds, as disconnected_despite_map shows with 40. A
// level byte above 100 is capped, so 150 becomes 100.
INSTANTIATE_TEST_SUITE_P(
    LowEnergy, BluetoothScan,
    ::testing::Values(
        ScanCase{"no_paired_devices", {}, Readings{}},
        ScanCase{"gatt_level", with_le({}, {le(kA, true, u"Mouse", kMouseAppearance).gatt(57)}),
                 Readings{reading("001a7dda7113", "Mouse", kMouse, true, true, level(57))}},
        ScanCase{"gatt_byte_150_is_100", with_le({}, {le(kA, true).gatt(150, 2)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, level(100))}},
        ScanCase{"gatt_level_beats_map", with_le(with_map_level(20), {le(kA, true).gatt(0)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, level(0))}},
        ScanCase{"no_battery_service", with_le({}, {le(kA, true)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kNone)}},
        ScanCase{"no_battery_service_map", with_le(with_map_level(33), {le(kA, true)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, level(33))}},
        ScanCase{"no_characteristic", with_le({}, {le_characteristics(GattLookup{0, 0})}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kNone)}},
        ScanCase{"services_unreachable", with_le({}, {le_services(GattLookup{1, 1})}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"services_unreachable_map", with_le(with_map_level(70), {le_services({1, 1})}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, level(70))}},
        ScanCase{"services_call_fails",
                 with_le({}, {without(le(kA, true), &S::services)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"characteristics_access_denied",
                 with_le({}, {le_characteristics(GattLookup{3, 1})}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"characteristics_call_fails", with_le({}, {le_characteristics(std::nullopt)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"value_protocol_error", with_le({}, {le_value(GattValue{2, 1})}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"value_call_fails", with_le({}, {le_value(std::nullopt)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"value_empty", with_le({}, {le(kA, true).gatt(50, 0)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"value_empty_map", with_le(with_map_level(12), {le(kA, true).gatt(50, 0)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, level(12))}},
        ScanCase{"reading_byte_fails",
                 with_le({}, {without(le(kA, true).gatt(50), &S::first_byte)}),
                 Readings{reading("001a7dda7113", "Le", kOther, true, true, kUnreadable)}},
        ScanCase{"disconnected_despite_map",
                 with_le(with_map_level(40), {le(kA, false).gatt(50)}),
                 Readings{reading("001a7dda7113", "Le", kOther, false, true, kUnreadable)}},
        ScanCase{"connection_status_other_than_connected", with_le({}, [] {
                   S device = le(kA, false).gatt(50);
                   // 2 is not zero and still has to read as not connected, so a check for any
                   // nonzero status would be wrong here.
                   device.status = 2;
                   return std::vector<S>{device};
                 }()),
                 Readings{reading("001a7dda7113", "Le", kOther, false, true, kUnreadable)}},
        ScanCase{"device_not_opening_left_out",
                 with_le({}, {le_not_opening(), le(kA, false)}),
                 Readings{reading("001a7dda7113", "Le", kOther, false, true, kUnreadable)}},
        ScanCase{"name_kept_untrimmed_broken_utf16",
                 with_le({}, {le(0x42, false, std::u16string(u" Pad \xD800!"), 0x0F << 6 | 4)}),
                 Readings{reading("000000000042", " Pad \xEF\xBF\xBD!", DeviceKind::gamepad,
                                  false, true, kUnreadable)}},
        ScanCase{"ids_fail", [] {
                   // The classic device could be read without trouble, yet the expected result is
                   // no readings at all: a failed Low Energy listing is not covered up by a
                   // partial list.
                   BluetoothScript script = with_classic({}, {classic(kA, true)});
                   script.le = std::nullopt;
                   return script;
                 }(),
                 std::nullopt},
        ScanCase{"address_fails", with_le({}, {without(le(kA, true), &S::address)}), std::nullopt},
        ScanCase{"status_fails", with_le({}, {without(le(kA, true), &S::status)}), std::nullopt},
        ScanCase{"name_fails", with_le({}, {without(le(kA, false), &S::name)}), std::nullopt},
        ScanCase{"appearance_fails", with_le({}, {without(le(kA, false), &S::appearance)}),
                 std::nullopt}),
    case_name);

// Counterpart of le_not_opening, again with kB so that its absence from the readings can be seen.
C classic_not_opening() {
  C device = classic(kB, true);
  device.opens = false;
  return device;
}

// Classic levels come from the battery map alone. Unlike a Low Energy device, a classic one keeps
// its map level while disconnected, as 64 shows, and without a map entry it is not_reported
// whether connected or not.
INSTANTIATE_TEST_SUITE_P(
    Classic, BluetoothScan,
    ::testing::
        Values(ScanCase{"map_level",
                        with_classic(with_map_level(64),
                                     {classic(kA, true, u"Buds", kHeadsetClass)}),
                        Readings{reading("001a7dda7113", "Buds", kAudio, true, false, level(64))}},
               ScanCase{
                   "map_level_even_disconnected",
                   with_classic(with_map_level(64), {classic(kA, false)}),
                   Readings{reading("001a7dda7113", "Classic", kOther, false, false, level(64))}},
               ScanCase{"not_in_map", with_classic({}, {classic(kA, true)}),
                        Readings{reading("001a7dda7113", "Classic", kOther, true, false, kNone)}},
               ScanCase{"device_not_opening_left_out",
                        with_classic({}, {classic_not_opening(), classic(kA, false)}),
                        Readings{reading("001a7dda7113", "Classic", kOther, false, false, kNone)}},
               ScanCase{
                   "ids_fail",
                   [] {
                     // By the time the classic listing fails, this Low Energy device has been
                     // read. Its reading is dropped, so a caller never takes half a scan for the
                     // full list.
                     BluetoothScript script = with_le({}, {le(kA, true)});
                     script.classic = std::nullopt;
                     return script;
                   }(),
                   std::nullopt},
               ScanCase{"address_fails",
                        with_classic({}, {without(classic(kA, true), &C::address)}), std::nullopt},
               ScanCase{"status_fails", with_classic({}, {without(classic(kA, true), &C::status)}),
                        std::nullopt},
               ScanCase{"name_fails", with_classic({}, {without(classic(kA, true), &C::name)}),
                        std::nullopt},
               ScanCase{"class_fails",
                        with_classic({}, {without(classic(kA, true), &C::class_of_device)}),
                        std::nullopt}),
    case_name);

// Readings with the same address are one device. A Low Energy reading that has a level stays as it
// is. Without a level the classic reading takes over its name, kind, connection and battery, but
// sits in the old position: "Classic name" comes before "Other", which was listed second. The
// replacement happens even when the classic side has no level either. A classic device with an
// address of its own goes to the end.
INSTANTIATE_TEST_SUITE_P(
    DualMode, BluetoothScan,
    ::testing::Values(
        ScanCase{"le_with_level_kept",
                 with_classic(with_le({}, {le(kA, true, u"LE name").gatt(80)}),
                              {classic(kA, true, u"Classic name", kHeadsetClass)}),
                 Readings{reading("001a7dda7113", "LE name", kOther, true, true, level(80))}},
        ScanCase{"le_without_level_replaced_in_place",
                 with_classic(with_le({}, {le(kA, true, u"LE name"), le(kB, false, u"Other")}),
                              {classic(kA, false, u"Classic name", kHeadsetClass)}),
                 Readings{reading("001a7dda7113", "Classic name", kAudio, false, false, kNone),
                          reading("a0b1c2d3e4f5", "Other", kOther, false, true, kUnreadable)}},
        ScanCase{"disconnected_le_replaced_by_mapped_classic",
                 with_classic(with_le(with_map_level(9), {le(kA, false)}), {classic(kA, false)}),
                 Readings{reading("001a7dda7113", "Classic", kOther, false, false, level(9))}},
        ScanCase{"unmatched_classic_appended_after_le",
                 with_classic(with_le({}, {le(kB, false)}), {classic(kA, true)}),
                 Readings{reading("a0b1c2d3e4f5", "Le", kOther, false, true, kUnreadable),
                          reading("001a7dda7113", "Classic", kOther, true, false, kNone)}}),
    case_name);

// The script has no enumerators, so the battery map costs two size calls and no list calls. The
// service is closed before the name is read, and a classic device has no GATT steps between its
// status and its name.
TEST(BluetoothScanCalls, ReadsEachDeviceInOrderAndClosesTheServiceAfterAReadByte) {
  ScriptedBluetoothOs os(with_classic(with_le({}, {le(kA, true).gatt(5)}), {classic(kB, true)}));
  ASSERT_TRUE(scan_bluetooth(os));
  EXPECT_THAT(os.calls,
              ElementsAre("list_size BTHENUM", "list_size BTHLE", "ids le", "open le dev0",
                          "address", "status", "services", "characteristics", "value", "byte",
                          "first values", "close", "name", "appearance", "ids classic",
                          "open classic dev0",
                          "address", "status", "name", "class"));
}

// The first device's value has length 0, so no byte is asked for and the scan moves on to the
// name. The second is not connected, so its services are not asked for at all, although the script
// gives it a level of 5.
TEST(BluetoothScanCalls, StopsTheGattReadAtTheFirstFailedStep) {
  ScriptedBluetoothOs os(with_le({}, {le(kA, true).gatt(5, 0), le(kB, false).gatt(5)}));
  ASSERT_TRUE(scan_bluetooth(os));
  EXPECT_THAT(
      os.calls,
      ElementsAre("list_size BTHENUM", "list_size BTHLE", "ids le", "open le dev0", "address",
                  "status", "services", "characteristics", "value", "name", "appearance",
                  "open le dev1", "address", "status", "name", "appearance", "ids classic"));
}

// Once the status of dev0 fails, neither its name, nor the second device, nor the classic list is
// asked for. This separates a failed step from a device that does not open, which is passed over.
TEST(BluetoothScanCalls, AFailedDeviceEndsTheScanAtOnce) {
  ScriptedBluetoothOs os(with_classic(
      with_le({}, {without(le(kA, true), &S::status), le(kB, true)}), {classic(kB, true)}));
  EXPECT_FALSE(scan_bluetooth(os));
  EXPECT_THAT(os.calls, ElementsAre("list_size BTHENUM", "list_size BTHLE", "ids le",
                                    "open le dev0", "address", "status"));
}


// Values of one battery service. The description in the format decides the role: the tests below
// use 0x010D for left and 0x010E for right. The other format fields are the same for each service
// built here. An empty level means the extra read gave none.
BatteryServiceValues values(std::optional<std::uint8_t> level, std::uint16_t description,
                            std::optional<std::vector<std::uint8_t>> level_status = {}) {
  BatteryServiceValues v;
  v.level = level;
  v.format = PresentationFormat{0x04, 0, 0x27AD, 0x01, description};
  v.level_status = std::move(level_status);
  return v;
}

// The first earbud service has no level in its values, so its battery takes the 80 that was read
// for the headline. The mouse's second service is an empty optional, which stands for a failed
// read: it adds no battery, and the scan still succeeds with the one that is left.
TEST(BluetoothScanBatteries, EveryServiceGivesABatteryAndAFailedOneIsLeftOut) {
  // Earbuds with three services: left, right, and one without a descriptor.
  BatteryServiceValues third;
  third.level = 40;
  // A second device whose second service fails and whose first descriptor read failed.
  BatteryServiceValues no_descriptor;
  // The first byte holds the flags and the next two the power state, low byte first. 0x23 has bits
  // 0, 1 and 5 set: battery present, wired power and charging.
  no_descriptor.level_status = std::vector<std::uint8_t>{0x00, 0x23, 0x00};  // charging, wired
  ScriptedBluetoothOs os(with_le(
      {}, {le(kA, true, u"Buds").gatt(80).with_services(values({}, 0x010D), {values(75, 0x010E), third}),
           le(kB, true, u"Mouse").gatt(55).with_services(no_descriptor, {std::nullopt})}));
  const auto readings = scan_bluetooth(os);
  ASSERT_TRUE(readings);
  // ASSERT and not EXPECT, because the lines below index into the list and would run past its end
  // if a reading were missing.
  ASSERT_EQ(readings->size(), 2u);
  const DeviceReading& buds = (*readings)[0];
  EXPECT_EQ(buds.battery, BatteryState::make_level(80));
  ASSERT_EQ(buds.batteries.size(), 3u);
  EXPECT_EQ(buds.batteries[0].role, BatteryRole::left);
  EXPECT_EQ(buds.batteries[0].state, BatteryState::make_level(80));
  EXPECT_EQ(buds.batteries[1].role, BatteryRole::right);
  EXPECT_EQ(buds.batteries[1].state, BatteryState::make_level(75));
  EXPECT_EQ(buds.batteries[2].role, BatteryRole::none);
  EXPECT_EQ(buds.batteries[2].state, BatteryState::make_level(40));

  const DeviceReading& mouse = (*readings)[1];
  EXPECT_EQ(mouse.battery, BatteryState::make_level(55));
  // A single service still yields a battery entry here, because its level status adds charge and
  // power to what the headline says.
  ASSERT_EQ(mouse.batteries.size(), 1u);
  EXPECT_EQ(mouse.batteries[0].charge, ChargeState::charging);
  EXPECT_EQ(mouse.batteries[0].power, ExternalPower::wired);
  EXPECT_EQ(mouse.batteries[0].role, BatteryRole::none);
  // Proves that the second service was really asked for. Without this check, a scan that stopped
  // after the first service would pass too.
  EXPECT_NE(std::find(os.calls.begin(), os.calls.end(), "service 1"), os.calls.end());
}

TEST(BluetoothScanBatteries, AServiceWithOnlyLevelStatusTakesItsLevelAndOneWithNothingMoreNone) {
  BatteryServiceValues status_only;
  // The flag 0x02 announces a level after the two power state bytes, so the last byte, 66, becomes
  // this battery's level.
  status_only.level_status = std::vector<std::uint8_t>{0x02, 0x01, 0x00, 66};
  ScriptedBluetoothOs os(with_le(
      {}, {le(kA, true).gatt(90).with_services({}, {status_only}), le(kB, true).gatt(30)}));
  const auto readings = scan_bluetooth(os);
  ASSERT_TRUE(readings);
  ASSERT_EQ((*readings)[0].batteries.size(), 2u);
  EXPECT_EQ((*readings)[0].batteries[1].state, BatteryState::make_level(66));
  // One service that says nothing beyond its level: the headline alone, as before.
  EXPECT_TRUE((*readings)[1].batteries.empty());
}

}  // namespace
}  // namespace quorrel
