/*
 * Checks the two steps from a decoded earbud message to what a device shows. earbud_batteries
 * turns the message into a list of batteries with level, charge and place, as left, right and case
 * or as one main battery, depending on its flag. earbud_headline then reduces such a list to a
 * single state.
 */
#include "core/broadcasts/earbud_batteries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

// A missing level becomes unreadable, which must stay distinct from a level of 0.
Battery bud(BatteryRole role, std::optional<std::uint8_t> level, BatteryPlace place) {
  Battery battery;
  battery.role = role;
  battery.state = level ? BatteryState::make_level(*level) : BatteryState::unreadable();
  battery.place = place;
  battery.approximate = true;
  return battery;
}

TEST(EarbudHeadline, TheLowerPodOutOfTheCaseElseTheLowerPodNeverTheCase) {
  using R = BatteryRole;
  using P = BatteryPlace;
  struct Case {
    std::string what;
    std::vector<Battery> batteries;
    BatteryState expected;
  };
  // The case is the lowest level in the first four rows, so a headline that counted it would give
  // 10 and fail. In the second row the right pod's 20 is passed over because it lies in the case,
  // which leaves 90.
  const Case cases[] = {
      {"both out", {bud(R::left, 70, P::in_ear), bud(R::right, 40, P::unknown), bud(R::case_, 10, P::unknown)},
       BatteryState::make_level(40)},
      {"the lower pod in the case", {bud(R::left, 90, P::in_ear), bud(R::right, 20, P::in_case), bud(R::case_, 10, P::unknown)},
       BatteryState::make_level(90)},
      {"both in the case", {bud(R::left, 60, P::in_case), bud(R::right, 50, P::in_case), bud(R::case_, 10, P::unknown)},
       BatteryState::make_level(50)},
      {"one pod unknown", {bud(R::left, {}, P::in_ear), bud(R::right, 80, P::in_ear), bud(R::case_, 10, P::unknown)},
       BatteryState::make_level(80)},
      {"only the case known", {bud(R::left, {}, P::unknown), bud(R::right, {}, P::unknown), bud(R::case_, 30, P::unknown)},
       BatteryState::unreadable()},
      {"headphones", {bud(R::main, 60, P::unknown)}, BatteryState::make_level(60)},
  };
  for (const Case& c : cases) EXPECT_EQ(earbud_headline(c.batteries), c.expected) << c.what;
}

TEST(EarbudBatteries, LeftRightAndCaseApproximateWithChargingAndPlace) {
  ProximityMessage message;
  message.left = {70, false, PodPlace::in_ear};
  // Has no level but is charging and in the case: those two facts must come through even when the
  // level does not.
  message.right = {{}, true, PodPlace::in_case};
  message.case_ = {40, true, PodPlace::unknown};
  const auto batteries = earbud_batteries(message, true);
  ASSERT_EQ(batteries.size(), 3u);
  EXPECT_EQ(batteries[0].role, BatteryRole::left);
  EXPECT_EQ(batteries[0].state, BatteryState::make_level(70));
  EXPECT_EQ(batteries[0].place, BatteryPlace::in_ear);
  // A charging flag of false gives unknown; it is not taken as proof of running on battery.
  EXPECT_EQ(batteries[0].charge, ChargeState::unknown);
  EXPECT_EQ(batteries[1].role, BatteryRole::right);
  EXPECT_EQ(batteries[1].state, BatteryState::unreadable());
  EXPECT_EQ(batteries[1].place, BatteryPlace::in_case);
  EXPECT_EQ(batteries[1].charge, ChargeState::charging);
  EXPECT_EQ(batteries[2].role, BatteryRole::case_);
  EXPECT_EQ(batteries[2].charge, ChargeState::charging);
  for (const Battery& battery : batteries) EXPECT_TRUE(battery.approximate);

  const auto headphones = earbud_batteries(message, false);
  ASSERT_EQ(headphones.size(), 1u);
  EXPECT_EQ(headphones[0].role, BatteryRole::main);
  // The left part is not charging in this message, so the single battery does not take its charge
  // state from that part alone.
  EXPECT_EQ(headphones[0].charge, ChargeState::charging);
}

}  // namespace
}  // namespace quorrel
