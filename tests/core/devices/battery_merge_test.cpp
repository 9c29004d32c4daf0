// The batteries of a device through the poll: their history carried on by key, and the
// low-battery rule applied to each on its own.
#include <gtest/gtest.h>

#include "core/devices/monitor.h"
#include "core/devices/warning_rule.h"

namespace quorrel {
namespace {

Battery cell(BatteryRole role, std::optional<std::uint8_t> level,
             ChargeState charge = ChargeState::unknown) {
  Battery b;
  b.role = role;
  b.state = level ? BatteryState::make_level(*level) : BatteryState::unreadable();
  b.charge = charge;
  return b;
}

DeviceReading buds(std::vector<Battery> batteries, bool connected = true) {
  DeviceReading r{"buds", "Buds", DeviceKind::headphones, connected, true,
                  batteries.empty() ? BatteryState::unreadable() : batteries[0].state};
  r.batteries = std::move(batteries);
  return r;
}

TEST(BatteryMerge, CarriesEachBatterysHistoryByItsKey) {
  std::vector<Device> table =
      merge_readings({}, {buds({cell(BatteryRole::left, 80), cell(BatteryRole::right, 75),
                                cell(BatteryRole::case_, 40)})},
                     100);
  ASSERT_EQ(table[0].other_batteries.size(), 2u);
  EXPECT_EQ(table[0].other_batteries[0], (BatteryHistory{"right", 75, 100, true}));
  EXPECT_EQ(table[0].other_batteries[1], (BatteryHistory{"case", 40, 100, true}));
  EXPECT_EQ(table[0].last_level, 80);
  table[0].other_batteries[1].armed = false;

  // The case goes quiet and the right bud unreadable: the case keeps its last sighting, its
  // armed flag and its place by key even though the order changed.
  table = merge_readings(table, {buds({cell(BatteryRole::left, 79), cell(BatteryRole::case_, {}),
                                       cell(BatteryRole::right, {})})},
                         200);
  ASSERT_EQ(table[0].other_batteries.size(), 2u);
  EXPECT_EQ(table[0].other_batteries[0], (BatteryHistory{"case", 40, 100, false}));
  EXPECT_EQ(table[0].other_batteries[1], (BatteryHistory{"right", 75, 100, true}));

  // Out of reach, nothing is said of the batteries: every history stays as it was.
  const auto kept = table[0].other_batteries;
  table = merge_readings(table, {buds({}, false)}, 300);
  EXPECT_EQ(table[0].other_batteries, kept);
  EXPECT_TRUE(table[0].batteries.empty());
}

struct Step {
  std::uint8_t left;
  std::uint8_t right;
  bool right_charging;
  std::vector<LowBatteryWarning> warnings;
};

LowBatteryWarning named(std::uint8_t level, BatteryRole role) {
  LowBatteryWarning w{"Buds", level};
  w.names_battery = true;
  w.role = role;
  return w;
}

TEST(BatteryWarnings, EachBatteryCrossesOnItsOwnAndChargingOnesStaySilent) {
  const Step steps[] = {
      {80, 75, false, {}},
      {20, 75, false, {named(20, BatteryRole::left)}},
      {19, 18, false, {named(18, BatteryRole::right)}},  // left already warned
      {19, 15, false, {}},
      {30, 15, true, {}},                                 // left re-armed, right charging
      {30, 25, true, {}},                                 // right re-armed while charging
      {30, 10, true, {}},                                 // low but charging: silent, armed
      {18, 10, false, {named(18, BatteryRole::left), named(10, BatteryRole::right)}},
  };
  SharedData shared;
  shared.threshold = 20;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    shared.pending_warnings.clear();
    apply_scan(shared,
               {buds({cell(BatteryRole::left, s.left),
                      cell(BatteryRole::right, s.right,
                           s.right_charging ? ChargeState::charging : ChargeState::discharging)})},
               i);
    EXPECT_EQ(shared.pending_warnings, s.warnings) << "step " << i;
  }
}

TEST(BatteryWarnings, ANamelessBatteryIsNamedByItsPlaceAndASingleOneNotAtAll) {
  std::vector<Device> table = merge_readings(
      {}, {buds({cell(BatteryRole::left, 50), cell(BatteryRole::none, 5)})}, 0);
  LowBatteryWarning third = named(5, BatteryRole::none);
  third.ordinal = 2;
  EXPECT_EQ(apply_warning_rule(table, 20), std::vector<LowBatteryWarning>{third});

  // One battery, charging state known: the warning reads as it always has, and a charging
  // headline battery is not warned about.
  table = merge_readings({}, {buds({cell(BatteryRole::main, 5, ChargeState::discharging)})}, 0);
  EXPECT_EQ(apply_warning_rule(table, 20), (std::vector<LowBatteryWarning>{{"Buds", 5}}));
  table = merge_readings({}, {buds({cell(BatteryRole::main, 5, ChargeState::charging)})}, 0);
  EXPECT_TRUE(apply_warning_rule(table, 20).empty());
  EXPECT_TRUE(table[0].armed);
}

}  // namespace
}  // namespace quorrel
