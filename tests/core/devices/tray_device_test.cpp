/*
 * Checks which devices get a tray icon besides the main one, and the GUID derived for a device's
 * icon. The first test runs a table of device lists and compares the picked ids as vectors, so
 * order counts as well as membership. The second pins two GUIDs to fixed values, then gathers the
 * GUIDs of many input pairs and requires that no two agree.
 */
#include "core/devices/tray_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/named_device.h"

namespace quorrel {
namespace {

using testing::device;

Device with_level(std::string id, std::uint8_t level) {
  return device(std::move(id), true, BatteryState::make_level(level));
}

// The pointers are followed here, so the table they point into must still exist when this runs.
// The result holds copies of the ids, which compare by value and print readably when a case fails.
std::vector<std::string> ids(const std::vector<const Device*>& devices) {
  std::vector<std::string> out;
  for (const Device* d : devices) out.push_back(d->id);
  return out;
}

TEST(DevicesWithOwnIcon, ConnectedWithALevelInTableOrderButNotTheMainOne) {
  // All ten share one level, so only position can decide who is kept. With d0 as the main one, d1
  // to d8 fill the eight places and d9 is left out; with d9 as the main one, d0 to d7 fill them
  // and d8 is left out.
  std::vector<Device> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(with_level("d" + std::to_string(i), 50));
  // Only the name changes while the id stays "b", so the last case shows that the name plays no
  // part in the choice.
  Device renamed = with_level("b", 40);
  renamed.name = "b, renamed";

  // In the fallback case "gone" matches no device and only "b" is expected: "a" stands in as the
  // main one and so gets no second icon.
  const struct {
    const char* what;
    std::vector<Device> table;
    std::optional<std::string> main;
    std::vector<std::string> expected;
  } cases[] = {
      {"no devices", {}, std::nullopt, {}},
      {"only the main device", {with_level("a", 50)}, "a", {}},
      {"the chosen one is left out wherever it stands",
       {with_level("a", 50), with_level("b", 60), with_level("c", 70)}, "b", {"a", "c"}},
      {"the main icon's fallback counts as shown",
       {with_level("a", 50), with_level("b", 60)}, "gone", {"b"}},
      {"the first eight after the main one",
       ten, "d0", {"d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8"}},
      {"the main one beyond the eighth frees no place early",
       ten, "d9", {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"}},
      {"disconnected, even with a remembered level",
       {with_level("a", 50), device("b", false, BatteryState::make_level(30)),
        with_level("c", 70)}, "a", {"c"}},
      {"connected without a level", {with_level("a", 50),
        device("b", true, BatteryState::not_reported()),
        device("c", true, BatteryState::unreadable()), with_level("d", 10)}, "a", {"d"}},
      {"a device back under a new name keeps its place",
       {with_level("a", 50), renamed, with_level("c", 70)}, "c", {"a", "b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ids(devices_with_own_icon(c.table, c.main)), c.expected) << c.what;
  }
}

TEST(DeviceIconGuid, StablePerDeviceAndInstallation) {
  const std::string_view here = "C:\\Users\\u\\AppData\\Local\\Programs\\Quorrel\\quorrel.exe";
  const std::string_view id =
      "BTHENUM\\{0000110b-0000-1000-8000-00805f9b34fb}_VID&0001000a_PID&0020\\"
      "7&2a1b&0&0016A4F1B2C3_C00000000";
  // The shell keeps an icon's place under its GUID: this one must never change.
  const IconGuid known{0x9D773F2C, 0x01EC, 0x8A1E, {0x8B, 0xEA, 0xB7, 0xAD, 0xCC, 0x4F, 0xEB, 0x93}};
  EXPECT_EQ(device_icon_guid(id, here), known);
  EXPECT_EQ(device_icon_guid("ab", "c"),
            (IconGuid{0x2E1DD48E, 0x5847, 0x8FA0, {0xA5, 0x55, 0xB7, 0x23, 0xE2, 0x79, 0x2D, 0x71}}));

  // Every input change moves it, the boundary between the two strings included, for ids and
  // paths that are not UTF-8 too: the bytes UTF-8 never holds cannot stand for the boundary.
  const std::vector<std::pair<std::string, std::string>> inputs = {
      {std::string(id), std::string(here)},
      {"BTHENUM\\dev_2", std::string(here)},
      {std::string(id), "D:\\quorrel.exe"},
      {"ab", "c"},
      {"a", "bc"},
      {"a", "aa"},
      {"aa", "a"},
      {"x", "y"},
      {"y", "x"},
      {"", ""},
      {"\xff", ""},
      {"", "\xff"},
      {"\xfe", ""},
      {"\xfe\x01", ""},
      {std::string("\xfe\x00", 2), ""},
      {"\xff\xff", ""},
      {"\xff", "\xff"},
      {"a\xff", "b"},
      {"a", "\xff" "b"},
  };
  // Joined plainly, "ab" with "c" and "a" with "bc" both give "abc". A lone 0xFF between the
  // strings would not do either: "\xff" with "" and "" with "\xff" would both become two 0xFF
  // bytes.
  std::vector<IconGuid> seen;
  for (const auto& [device_id, installation] : inputs) {
    const IconGuid g = device_icon_guid(device_id, installation);
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), g) == seen.end())
        << ::testing::PrintToString(device_id) << " / " << ::testing::PrintToString(installation);
    seen.push_back(g);
    // The known GUID above shows both marks: 0x8A1E masks to 0x8000, and 0x8B masks to 0x80.
    EXPECT_EQ(g.data3 & 0xF000, 0x8000) << "version mark";
    EXPECT_EQ(g.data4[0] & 0xC0, 0x80) << "variant mark";
  }
}

}  // namespace
}  // namespace quorrel
