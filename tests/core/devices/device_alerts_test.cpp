/*
 * Checks when a falling battery level turns into a low or critical alert, and how the memory that
 * prevents repeats is kept. Each test passes a device table, the settings and a global threshold
 * to apply_alert_rules, which returns the new alerts and updates both the devices' `armed` flags
 * and the AlertMemories. The same table and memories go through several calls, so the steps within
 * a test depend on their order.
 */
#include "core/devices/device_alerts.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

using enum AlertKind;

Device connected_at(std::string id, std::uint8_t level) {
  Device device;
  device.id = id;
  device.name = "Name of " + id;
  device.connected = true;
  device.battery = BatteryState::make_level(level);
  return device;
}

// With a global threshold of 20, 35 is under the 40 of "own" but not under the level for "plain".
// The settings entry for "gone" has no device in the table and must not cause an alert.
TEST(DeviceAlerts, EachDeviceByItsOwnLevelsInTableOrder) {
  AlertSettings settings;
  settings.devices["own"] = {.threshold = 40, .critical = 30};
  settings.devices["quiet"] = {.warn = false};
  settings.devices["gone"] = {.threshold = 45};  // a device this machine never saw
  AlertMemories memories;
  std::vector<Device> table = {connected_at("own", 35), connected_at("plain", 35),
                               connected_at("quiet", 5)};
  EXPECT_EQ(apply_alert_rules(table, settings, 20, memories),
            (std::vector<Alert>{{"own", "Name of own", 35, low}}));
  EXPECT_FALSE(table[0].armed);
  EXPECT_TRUE(table[1].armed);
  EXPECT_FALSE(table[2].armed);  // left out of alerts, yet it follows its level
  // 25 is below own's critical level of 30 but still above plain's threshold of 20. In the call
  // after this one "own" is silent, having already given its critical alert.
  table[0].battery = table[1].battery = BatteryState::make_level(25);
  EXPECT_EQ(apply_alert_rules(table, settings, 20, memories),
            (std::vector<Alert>{{"own", "Name of own", 25, critical}}));
  // The global threshold goes up: the plain device warns at once.
  EXPECT_EQ(apply_alert_rules(table, settings, 30, memories),
            (std::vector<Alert>{{"plain", "Name of plain", 25, low}}));
}

// A critical level of 30 is no use under a threshold of 15, so it is lowered to 14, one below. A
// threshold of 0 leaves no room beneath it, and the critical level disappears. For "c", 30 already
// lies below 50 and stays.
TEST(DeviceAlerts, OwnCriticalLevelStaysBelowTheThreshold) {
  AlertSettings settings;
  settings.critical = 30;
  settings.devices["a"] = {.threshold = 15};
  settings.devices["b"] = {.threshold = 0, .critical = 5};
  EXPECT_EQ(alert_levels_for(settings, 20, "a").critical, 14);
  EXPECT_EQ(alert_levels_for(settings, 20, "b").critical, std::nullopt);
  EXPECT_EQ(alert_levels_for(settings, 50, "c").critical, 30);
  EXPECT_EQ(alert_levels_for(settings, 50, "c").threshold, 50);
}

TEST(DeviceAlerts, StaleReadingsKeepTheirMemoryAndGoneDevicesLoseIt) {
  AlertSettings settings;
  AlertMemories memories;
  std::vector<Device> table = {connected_at("a", 5), connected_at("b", 5)};
  EXPECT_EQ(apply_alert_rules(table, settings, 20, memories).size(), 2u);
  // One device disconnects and the other cannot be read. Neither state says anything about the
  // level, so there is no alert and both memories survive.
  table[0].connected = false;
  table[1].battery = BatteryState::unreadable();
  EXPECT_TRUE(apply_alert_rules(table, settings, 20, memories).empty());
  ASSERT_EQ(memories.size(), 2u);
  EXPECT_FALSE((memories[{"a", ""}]).critical_armed);
  table.pop_back();
  // Run for its effect on the memories: a device missing from the table loses its entry in the
  // next call.
  apply_alert_rules(table, settings, 20, memories);
  EXPECT_EQ(memories.count({"b", ""}), 0u);
  // Back in the table it starts afresh, as its `armed` does.
  table.push_back(connected_at("b", 5));
  EXPECT_EQ(apply_alert_rules(table, settings, 20, memories),
            (std::vector<Alert>{{"b", "Name of b", 5, critical}}));
}

// Rebuilds memories from last_level, not from the current battery: "plain" is at 0 but stays armed
// for critical because it was last seen at 25. The same 25 is under own's critical level of 30, so
// that alert counts as given.
TEST(DeviceAlerts, RememberedMemoriesUseEachDevicesLevels) {
  AlertSettings settings;
  settings.devices["own"] = {.threshold = 40, .critical = 30};
  Device own = connected_at("own", 0);
  own.armed = false;
  own.last_level = 25;
  Device plain = own;
  plain.id = "plain";
  const AlertMemories memories = remembered_alert_memories({own, plain}, settings, 20);
  EXPECT_FALSE(memories.at({"own", ""}).critical_armed);
  EXPECT_TRUE(memories.at({"plain", ""}).critical_armed);
}

}  // namespace
}  // namespace quorrel
