/*
 * Checks the decisions behind the tray icons, apart from any drawing. tray_icon_view picks the
 * device and reduces it to level, low and charging; DrawnIcon remembers such a view, and
 * icon_needs_redraw compares it with the next one. device_icon_views lists the additional icons
 * for the other devices, and plan_device_icons works out which of the icons shown must go so that
 * the wanted order can be reached by adding at the end. The plan is checked twice, against worked
 * cases and against every pair of short sequences.
 */
#include "core/views/tray_view.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // An empty expected view means no level, not low and not charging. The fallback applies when the
  // id is unknown or not set: "gone" ends up at the mouse with 20. A known device keeps its place
  // even when it has no level to show, so "pad" and "keys" give the empty view although the mouse
  // has one.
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
  // Never drawn and drawn without a level are different states. The first refresh must draw
  // although its view is empty, while "still no level" must not draw again.
  const DrawnIcon never{};
  const DrawnIcon dash = DrawnIcon::of({});
  const DrawnIcon fifty = DrawnIcon::of({50, false});
  const struct {
    const char* what;
    DrawnIcon drawn;
    // True when the icon is being added anew. It forces a redraw even if the view equals what was
    // last drawn, as in the taskbar case.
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
  // Taken before the table changes, this stands for what is on screen while the levels below move
  // on.
  const DrawnIcon drawn = DrawnIcon::of(tray_icon_view(table, "mouse", 20));

  table[1].battery = BatteryState::make_level(29);
  EXPECT_FALSE(icon_needs_redraw(drawn, false, tray_icon_view(table, "mouse", 20)));
  table[0].battery = BatteryState::make_level(49);
  EXPECT_TRUE(icon_needs_redraw(drawn, false, tray_icon_view(table, "mouse", 20)));
}

TEST(IconRedraw, ChargingComesFromTheTrayDevicesBatteries) {
  std::vector<Device> table = {device("mouse", true, BatteryState::make_level(50))};
  // No battery is listed yet, so the device does not count as charging although it has a level.
  EXPECT_FALSE(tray_icon_view(table, "mouse", 20).charging);
  Battery battery;
  battery.state = BatteryState::make_level(50);
  battery.charge = ChargeState::charging;
  // Charging is read from the list of batteries. The device's own level stays at 50 throughout, so
  // only the charge state can change the view.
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
  // "main" is missing because it is the tray device and has its own icon, and "off" because it is
  // not connected. The rest keep the table's order, and 20 is low at the threshold of 20 while 21
  // is not.
  const std::vector<DeviceIconView> expected = {
      {"mouse", {20, true}, "mouse: 20%"},
      {"keys", {21, false}, "keys: 21%"},
  };
  EXPECT_EQ(device_icon_views(table, "main", 20, messages_for(Language::En)), expected);
}

TEST(DeviceIconPlan, KeepsWhatIsInPlaceAndReaddsWhatFollowsAnInsertion) {
  using Ids = std::vector<std::string>;
  // The expected plan holds the ids to remove, in the order shown, and the number of wanted ids
  // that stay; the wanted ids from that position on are added. For b, x, a, c shown and a, b, c
  // wanted, "a" is the first match and no "b" follows it, so one stays, b, x and c go, and b and c
  // are added again.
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
      // Only what must move goes and comes back: the longest start of the wanted order that
      // the shown icons hold in that order stays.
      {"order changed", {"b", "a"}, {"a", "b"}, {{"b"}, 1}},
      {"the last moved to the front", {"c", "a", "b"}, {"a", "b", "c"}, {{"c"}, 2}},
      {"the first moved to the end", {"a", "b", "c"}, {"b", "c", "a"}, {{"a"}, 2}},
      {"reversed", {"c", "b", "a"}, {"a", "b", "c"}, {{"c", "b"}, 1}},
      {"gone ones between those that stay", {"x", "a", "y", "b", "z"}, {"a", "b", "c"},
       {{"x", "y", "z"}, 2}},
      {"one moved past a gone one", {"b", "x", "a", "c"}, {"a", "b", "c"}, {{"b", "x", "c"}, 1}},
      {"none of the shown wanted first", {"b", "c"}, {"a", "b", "c"}, {{"b", "c"}, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plan_device_icons(c.shown, c.wanted), c.expected) << c.what;
  }
}

// The plan carried out as the shell would: removes, then adds after what stays, gives the wanted
// order, and an icon is removed only when no plan could keep it.
TEST(DeviceIconPlan, CarriedOutItGivesTheWantedOrderWithTheFewestRemoves) {
  using Ids = std::vector<std::string>;
  const Ids all = {"a", "b", "c", "d"};
  // Every shown and wanted sequence of distinct ids drawn from `all`, up to three long.
  std::vector<Ids> sequences = {{}};
  // The list grows while it is walked, so it is indexed: push_back may move the elements and would
  // invalidate iterators. Starting from the empty sequence it reaches 1 + 4 + 12 + 24 = 41
  // sequences, which makes 41 * 41 = 1681 pairs.
  for (std::size_t from = 0; from < sequences.size(); ++from) {
    // Sequences of three are not extended, which is what ends the loop.
    if (sequences[from].size() == 3) continue;
    for (const std::string& id : all) {
      // Ids must be distinct, because the plan refers to icons by id alone.
      if (std::find(sequences[from].begin(), sequences[from].end(), id) !=
          sequences[from].end()) {
        continue;
      }
      // A copy, not a reference, since the push_back below may move the elements of the list.
      Ids longer = sequences[from];
      longer.push_back(id);
      sequences.push_back(longer);
    }
  }
  for (const Ids& shown : sequences) {
    for (const Ids& wanted : sequences) {
      const DeviceIconPlan plan = plan_device_icons(shown, wanted);
      Ids after;
      for (const std::string& id : shown) {
        if (std::find(plan.remove.begin(), plan.remove.end(), id) == plan.remove.end()) {
          after.push_back(id);
        }
      }
      // What is left after the removes must be the first `kept` wanted ids, in that order. The
      // minimum keeps the iterator within `wanted` whatever count the plan gives.
      ASSERT_EQ(after, Ids(wanted.begin(), wanted.begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(plan.kept, wanted.size()))));
      // The check above has stopped the test unless what stays is a start of `wanted`, so the
      // position cannot lie past its end.
      after.insert(after.end(), wanted.begin() + static_cast<std::ptrdiff_t>(after.size()),
                   wanted.end());
      ASSERT_EQ(after, wanted);
      // The fewest: the longest start of `wanted` that `shown` holds in order.
      std::size_t longest = 0;
      // One pass is enough, because taking each wanted id at its first chance leaves the most
      // icons for the next. For c, a, b shown and a, b, c wanted, c is passed over, a and b match,
      // and the result is 2.
      for (const std::string& id : shown) {
        if (longest < wanted.size() && wanted[longest] == id) ++longest;
      }
      // Adds go to the end, so the icons that stay must form a start of `wanted`. No plan can keep
      // more than the longest one, and in the example above 3 - 2 = 1 icon goes.
      ASSERT_EQ(plan.remove.size(), shown.size() - longest);
    }
  }
}

}  // namespace
}  // namespace quorrel
