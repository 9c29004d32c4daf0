#include "core/views/balloon_icons.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

Alert alert(const char* device, std::uint8_t level, AlertKind kind = AlertKind::low) {
  Alert a;
  a.device_id = device;
  a.name = device;
  a.level = level;
  a.kind = kind;
  return a;
}

TEST(BalloonIcons, AnAlertComesFromItsDevicesOwnIconElseFromTheMainOne) {
  Alert right_bud = alert("buds", 9);
  right_bud.names_battery = true;
  right_bud.role = BatteryRole::right;
  right_bud.battery_key = "right";
  const std::vector<Alert> alerts = {alert("mouse", 8),        alert("main", 9),
                                     right_bud,                alert("pad", 7),
                                     alert("mouse", 4, AlertKind::critical), alert("buds", 30)};
  const std::vector<IconBalloon> balloons = balloons_by_icon(alerts, {"mouse", "buds"});
  // In the order of each icon's first alert; a device's batteries share its icon.
  EXPECT_EQ(balloons, (std::vector<IconBalloon>{{"mouse", {alerts[0], alerts[4]}},
                                                {std::nullopt, {alerts[1], alerts[3]}},
                                                {"buds", {alerts[2], alerts[5]}}}));
  EXPECT_TRUE(balloons_by_icon({}, {"mouse"}).empty());
  // Without device icons everything comes from the main icon, in one balloon as before.
  const std::vector<IconBalloon> one = balloons_by_icon(alerts, {});
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].device, std::nullopt);
  EXPECT_EQ(one[0].alerts, alerts);
}

}  // namespace
}  // namespace quorrel
