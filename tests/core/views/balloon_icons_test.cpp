#include "core/views/balloon_icons.h"

#include <gtest/gtest.h>

#include "support/named_device.h"

namespace quorrel {
namespace {

using testing::device;

TEST(BalloonIcons, AWarningComesFromItsDevicesOwnIconElseFromTheMainOne) {
  std::vector<Device> table = {device("main", true, BatteryState::make_level(9)),
                               device("mouse", true, BatteryState::make_level(8)),
                               device("pad", true, BatteryState::make_level(7)),
                               device("twin-a", true, BatteryState::make_level(6)),
                               device("twin-b", true, BatteryState::make_level(6))};
  table[3].name = table[4].name = "Twin";
  const std::vector<LowBatteryWarning> warnings = {
      {"mouse", 8}, {"main", 9}, {"pad", 7}, {"Twin", 6}, {"mouse", 3}, {"gone", 1}};
  const std::vector<std::optional<std::string>> devices = warned_devices(warnings, table);
  // Two devices of one name and level cannot be told apart; a level no device has any more,
  // nor a device that left, names none.
  EXPECT_EQ(devices, (std::vector<std::optional<std::string>>{
                         "mouse", "main", "pad", std::nullopt, std::nullopt, std::nullopt}));

  const std::vector<IconBalloon> balloons =
      balloons_by_icon(warnings, devices, {"mouse", "twin-a", "twin-b"});
  EXPECT_EQ(balloons, (std::vector<IconBalloon>{
                          {"mouse", {{"mouse", 8}}},
                          {std::nullopt, {{"main", 9}, {"pad", 7}, {"Twin", 6}, {"mouse", 3},
                                          {"gone", 1}}}}));
  EXPECT_TRUE(balloons_by_icon({}, {}, {"mouse"}).empty());
  // Without device icons everything comes from the main icon, in one balloon as before.
  EXPECT_EQ(balloons_by_icon(warnings, devices, {}).size(), 1u);
}

TEST(BalloonIcons, AWarningAboutOneOfSeveralBatteriesFindsItsDevice) {
  Device buds = device("buds", true, BatteryState::make_level(60));
  const auto battery = [](BatteryRole role, std::uint8_t level) {
    Battery b;
    b.role = role;
    b.state = BatteryState::make_level(level);
    return b;
  };
  buds.batteries = {battery(BatteryRole::left, 60), battery(BatteryRole::right, 9)};
  const auto about = [](BatteryRole role, std::uint8_t level) {
    LowBatteryWarning w{"buds", level};
    w.names_battery = true;
    w.role = role;
    return w;
  };
  const std::vector<Device> table = {device("main", true, BatteryState::make_level(50)), buds};
  // The right bud's level, not the headline's; the left bud never had that level.
  EXPECT_EQ(warned_devices({about(BatteryRole::right, 9), about(BatteryRole::left, 9),
                            {"buds", 9}},
                           table),
            (std::vector<std::optional<std::string>>{"buds", std::nullopt, std::nullopt}));
}

}  // namespace
}  // namespace quorrel
