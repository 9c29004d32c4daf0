#include "core/views/tray_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/named_device.h"

namespace quorrel {
namespace {

using testing::device;

TEST(TrayIconView, ShowsTheTrayDevicesCurrentLevel) {
  const std::vector<Device> table = {
      device("mouse", true, BatteryState::make_level(20)),
      device("pad", true, BatteryState::not_reported()),
      device("keys", false, BatteryState::make_level(90)),
  };
  const struct {
    const char* what;
    std::vector<Device> table;
    std::optional<std::string> tray_device;
    std::uint8_t threshold;
    IconView expected;
  } cases[] = {
      {"at the threshold is low", table, "mouse", 20, {20, true}},
      {"above it is not", table, "mouse", 19, {20, false}},
      {"unknown id falls back to a device with a level", table, "gone", 10, {20, false}},
      {"connected without a level", table, "pad", 20, {}},
      {"out of range, even with a level", table, "keys", 20, {}},
      {"empty table", {}, "mouse", 20, {}},
      {"full at threshold 100 is low", {device("m", true, BatteryState::make_level(100))},
       std::nullopt, 100, {100, true}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tray_icon_view(c.table, c.tray_device, c.threshold), c.expected) << c.what;
  }
}

TEST(IconRedraw, OnlyWhenAddedOrWhatItShowsChanged) {
  const DrawnIcon never{};
  const DrawnIcon dash = DrawnIcon::of({});
  const DrawnIcon fifty = DrawnIcon::of({50, false});
  const struct {
    const char* what;
    DrawnIcon drawn;
    bool add;
    IconView next;
    bool expected;
  } cases[] = {
      {"first refresh", never, false, {}, true},
      {"added again after the taskbar came back", fifty, true, {50, false}, true},
      {"same level", fifty, false, {50, false}, false},
      {"level changed", fifty, false, {49, false}, true},
      {"threshold crossed", fifty, false, {50, true}, true},
      {"level lost", fifty, false, {}, true},
      {"still no level", dash, false, {}, false},
      {"level appears", dash, false, {50, false}, true},
      {"charging starts", fifty, false, {50, false, true}, true},
      {"charging stops", DrawnIcon::of({50, false, true}), false, {50, false}, true},
      {"still charging", DrawnIcon::of({50, false, true}), false, {50, false, true}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(icon_needs_redraw(c.drawn, c.add, c.next), c.expected) << c.what;
  }
}

TEST(IconRedraw, IgnoresOtherDevicesLevels) {
  std::vector<Device> table = {device("mouse", true, BatteryState::make_level(50)),
                               device("pad", true, BatteryState::make_level(30))};
  const DrawnIcon drawn = DrawnIcon::of(tray_icon_view(table, "mouse", 20));

  table[1].battery = BatteryState::make_level(29);
  EXPECT_FALSE(icon_needs_redraw(drawn, false, tray_icon_view(table, "mouse", 20)));
  table[0].battery = BatteryState::make_level(49);
  EXPECT_TRUE(icon_needs_redraw(drawn, false, tray_icon_view(table, "mouse", 20)));
}

TEST(IconRedraw, ChargingComesFromTheTrayDevicesBatteries) {
  std::vector<Device> table = {device("mouse", true, BatteryState::make_level(50))};
  EXPECT_FALSE(tray_icon_view(table, "mouse", 20).charging);
  Battery battery;
  battery.state = BatteryState::make_level(50);
  battery.charge = ChargeState::charging;
  table[0].batteries = {battery};
  EXPECT_EQ(tray_icon_view(table, "mouse", 20), (IconView{50, false, true}));
  table[0].batteries[0].charge = ChargeState::discharging;
  EXPECT_FALSE(tray_icon_view(table, "mouse", 20).charging);
}

TEST(DeviceIconViews, LevelLowRuleAndTooltipLinePerDevice) {
  const std::vector<Device> table = {
      device("main", true, BatteryState::make_level(90)),
      device("mouse", true, BatteryState::make_level(20)),
      device("off", false, BatteryState::make_level(50)),
      device("keys", true, BatteryState::make_level(21)),
  };
  const std::vector<DeviceIconView> expected = {
      {"mouse", {20, true}, "mouse: 20%"},
      {"keys", {21, false}, "keys: 21%"},
  };
  EXPECT_EQ(device_icon_views(table, "main", 20, messages_for(Language::En)), expected);
}

TEST(DeviceIconPlan, KeepsWhatIsInPlaceAndReaddsWhatFollowsAnInsertion) {
  using Ids = std::vector<std::string>;
  const struct {
    const char* what;
    Ids shown;
    Ids wanted;
    DeviceIconPlan expected;
  } cases[] = {
      {"nothing to do", {"a", "b"}, {"a", "b"}, {{}, 2}},
      {"first icons", {}, {"a", "b"}, {{}, 0}},
      {"one appended", {"a"}, {"a", "b"}, {{}, 1}},
      {"one gone from the middle", {"a", "b", "c"}, {"a", "c"}, {{"b"}, 2}},
      {"one back before others: those after it go and come back in order",
       {"a", "c"}, {"a", "b", "c"}, {{"c"}, 1}},
      {"all gone", {"a", "b"}, {}, {{"a", "b"}, 0}},
      {"order changed", {"b", "a"}, {"a", "b"}, {{"b", "a"}, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plan_device_icons(c.shown, c.wanted), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace quorrel
