/*
 * Checks the rules by which batteries are judged and named: when one counts as full, which key it
 * gets among the batteries of its device, and how roles, charge states and power sources turn into
 * names and back. A small builder makes the batteries, so a case spells out little beyond the
 * values it turns on.
 */
#include "core/devices/battery.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// The defaults give a readable battery at 50 with charge and power unknown, so the key test can
// pass the role alone.
Battery battery(BatteryRole role, BatteryState state = BatteryState::make_level(50),
                ChargeState charge = ChargeState::unknown,
                ExternalPower power = ExternalPower::unknown) {
  Battery b;
  b.role = role;
  b.state = state;
  b.charge = charge;
  b.power = power;
  return b;
}

// The device's own word for full counts at any level, 40 here. Otherwise it takes level 100, wired
// or wireless power and a charge other than charging; unknown power is not enough.
TEST(Battery, IsFullOnExternalPowerNotChargingAtOneHundred) {
  struct Case {
    BatteryState state;
    ChargeState charge;
    ExternalPower power;
    bool full;
  };
  const auto at = BatteryState::make_level;
  const Case cases[] = {
      {at(100), ChargeState::unknown, ExternalPower::wired, true},
      {at(100), ChargeState::discharging, ExternalPower::wireless, true},
      {at(100), ChargeState::charging, ExternalPower::wired, false},
      {at(99), ChargeState::unknown, ExternalPower::wired, false},
      {at(100), ChargeState::unknown, ExternalPower::none, false},
      {at(100), ChargeState::unknown, ExternalPower::unknown, false},
      {BatteryState::unreadable(), ChargeState::unknown, ExternalPower::wired, false},
      {at(40), ChargeState::full, ExternalPower::unknown, true},  // said so by the device
  };
  for (const Case& c : cases) {
    const Battery b = battery(BatteryRole::main, c.state, c.charge, c.power);
    EXPECT_EQ(is_full(b), c.full) << int(c.state.level) << " " << charge_name(c.charge) << " "
                                  << power_name(c.power);
    // Has to agree with is_full in both directions.
    EXPECT_EQ(shown_charge(b) == ChargeState::full, c.full);
  }
  EXPECT_TRUE(is_charging(battery(BatteryRole::main, at(100), ChargeState::charging,
                                  ExternalPower::wired)));
}

// A key is the role's name, or the number of an ordinal. A battery with no role, or with one
// already taken, gets # and its place counted from 1: the second left, at index 4, is #5. The #
// keeps place 3 apart from ordinal 3.
TEST(Battery, KeysTellTheBatteriesOfOneDeviceApart) {
  Battery third = battery(BatteryRole::ordinal);
  third.ordinal = 3;
  const std::vector<Battery> list = {battery(BatteryRole::left),  battery(BatteryRole::right),
                                     battery(BatteryRole::none),  third,
                                     battery(BatteryRole::left),  battery(BatteryRole::case_)};
  const char* expected[] = {"left", "right", "#3", "3", "#5", "case"};
  for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(battery_key(list, i), expected[i]) << i;
}

TEST(Battery, NamesReadBackAndRefuseOtherSpellings) {
  for (const BatteryRole role : {BatteryRole::main, BatteryRole::left, BatteryRole::right,
                                 BatteryRole::front, BatteryRole::back, BatteryRole::internal,
                                 BatteryRole::external, BatteryRole::case_}) {
    EXPECT_EQ(parse_role_name(role_name(role)), role);
  }
  // Spelling is matched exactly, capitals included.
  EXPECT_FALSE(parse_role_name("Left"));
  EXPECT_FALSE(parse_role_name(""));
  for (const ChargeState c : {ChargeState::unknown, ChargeState::charging,
                              ChargeState::discharging, ChargeState::full}) {
    EXPECT_EQ(parse_charge_name(charge_name(c)), c);
  }
  for (const ExternalPower p : {ExternalPower::unknown, ExternalPower::none, ExternalPower::wired,
                                ExternalPower::wireless}) {
    EXPECT_EQ(parse_power_name(power_name(p)), p);
  }
  EXPECT_FALSE(parse_charge_name("Charging"));
  EXPECT_FALSE(parse_power_name("usb"));
}

}  // namespace
}  // namespace quorrel
