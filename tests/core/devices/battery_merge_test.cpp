// The batteries of a device through the poll: their history carried on by key, and the
// alert rule applied to each on its own.
#include <gtest/gtest.h>

#include "core/devices/monitor.h"
#include "core/devices/device_alerts.h"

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
  std::vector<Alert> alerts;
};

Alert named(std::uint8_t level, BatteryRole role, AlertKind kind = AlertKind::low,
            std::uint8_t ordinal = 0) {
  Alert alert{"buds", "Buds", level, kind, true, role, ordinal};
  if (role == BatteryRole::right) alert.battery_key = "right";
  if (role == BatteryRole::none) alert.battery_key = "#" + std::to_string(ordinal);
  return alert;
}

TEST(BatteryAlerts, EachBatteryCrossesOnItsOwnAndChargingOnesStaySilent) {
  using enum AlertKind;
  using enum BatteryRole;
  const Step steps[] = {
      {80, 75, false, {}},
      {20, 75, false, {named(20, left)}},
      {19, 18, false, {named(18, right)}},  // left already warned
      {19, 15, false, {}},
      // Left re-armed above the threshold, right plugged in: both alerts are withdrawn.
      {30, 15, true, {named(30, left, withdrawn), named(15, right, withdrawn)}},
      {30, 25, true, {}},  // right re-armed while charging
      {30, 10, true, {}},  // low but charging: silent, armed
      {18, 10, false, {named(18, left), named(10, right, critical)}},
  };
  SharedData shared;
  shared.threshold = 20;
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    shared.pending_alerts.clear();
    apply_scan(shared,
               {buds({cell(BatteryRole::left, s.left),
                      cell(BatteryRole::right, s.right,
                           s.right_charging ? ChargeState::charging : ChargeState::discharging)})},
               i);
    EXPECT_EQ(shared.pending_alerts, s.alerts) << "step " << i;
  }
}

TEST(BatteryAlerts, ANamelessBatteryIsNamedByItsPlaceAndASingleOneNotAtAll) {
  AlertMemories memories;
  std::vector<Device> table = merge_readings(
      {}, {buds({cell(BatteryRole::left, 50), cell(BatteryRole::none, 15)})}, 0);
  EXPECT_EQ(apply_alert_rules(table, {}, 20, memories),
            std::vector<Alert>{named(15, BatteryRole::none, AlertKind::low, 2)});

  // One battery, charging state known: the alert reads as it always has, and a charging
  // headline battery gets none.
  memories.clear();
  table = merge_readings({}, {buds({cell(BatteryRole::main, 15, ChargeState::discharging)})}, 0);
  EXPECT_EQ(apply_alert_rules(table, {}, 20, memories),
            (std::vector<Alert>{{"buds", "Buds", 15, AlertKind::low}}));
  memories.clear();
  table = merge_readings({}, {buds({cell(BatteryRole::main, 5, ChargeState::charging)})}, 0);
  EXPECT_TRUE(apply_alert_rules(table, {}, 20, memories).empty());
  EXPECT_TRUE(table[0].armed);
}

TEST(BatteryAlerts, EachBatteryHasItsOwnCriticalAndChargedMemory) {
  using enum AlertKind;
  AlertSettings settings;
  settings.notify_charged = true;
  AlertMemories memories;
  std::vector<Device> table;
  const auto poll = [&](std::uint8_t left, ChargeState left_charge, std::uint8_t right) {
    table = merge_readings(
        table, {buds({cell(BatteryRole::left, left, left_charge), cell(BatteryRole::right, right)})},
        0);
    return apply_alert_rules(table, settings, 20, memories);
  };
  EXPECT_EQ(poll(50, ChargeState::charging, 5), std::vector<Alert>{named(5, BatteryRole::right, critical)});
  // The left bud charged full: its "charged" alone, the right one's crossing untouched.
  EXPECT_EQ(poll(100, ChargeState::full, 4), std::vector<Alert>{named(100, BatteryRole::left, charged)});
  EXPECT_TRUE(poll(100, ChargeState::full, 3).empty());
  EXPECT_FALSE((memories.at({"buds", "right"}).critical_armed));
  EXPECT_TRUE((memories.at({"buds", ""}).critical_armed));
}

}  // namespace
}  // namespace quorrel
