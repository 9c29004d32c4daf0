#include "core/devices/tray_device.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/named_device.h"

namespace quorrel {
namespace {

using testing::device;

Device with_level(std::string id, std::uint8_t level) {
  return device(std::move(id), true, BatteryState::make_level(level));
}

std::vector<std::string> ids(const std::vector<const Device*>& devices) {
  std::vector<std::string> out;
  for (const Device* d : devices) out.push_back(d->id);
  return out;
}

TEST(DevicesWithOwnIcon, ConnectedWithALevelInTableOrderButNotTheMainOne) {
  std::vector<Device> ten;
  for (int i = 0; i < 10; ++i) ten.push_back(with_level("d" + std::to_string(i), 50));
  Device renamed = with_level("b", 40);
  renamed.name = "b, renamed";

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
  const IconGuid guid = device_icon_guid("BTHENUM\\dev_1", here);
  EXPECT_EQ(device_icon_guid("BTHENUM\\dev_1", here), guid);

  // Every input change moves it, the boundary between the two strings included.
  std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
  const auto key = [](const IconGuid& g) {
    std::uint64_t low = 0;
    for (std::uint8_t b : g.data4) low = (low << 8) | b;
    return std::pair{(std::uint64_t{g.data1} << 32) | (g.data2 << 16) | g.data3, low};
  };
  for (const auto& [id, installation] : std::vector<std::pair<std::string, std::string>>{
           {"BTHENUM\\dev_1", std::string(here)},
           {"BTHENUM\\dev_2", std::string(here)},
           {"BTHENUM\\dev_1", "D:\\quorrel.exe"},
           {"ab", "c"},
           {"a", "bc"},
           {"", ""}}) {
    const IconGuid g = device_icon_guid(id, installation);
    EXPECT_TRUE(seen.insert(key(g)).second) << id << " / " << installation;
    EXPECT_EQ(g.data3 & 0xF000, 0x8000) << "version mark";
    EXPECT_EQ(g.data4[0] & 0xC0, 0x80) << "variant mark";
  }
}

}  // namespace
}  // namespace quorrel
