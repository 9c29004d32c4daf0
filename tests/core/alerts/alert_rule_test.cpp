#include "core/alerts/alert_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace quorrel {
namespace {

using enum AlertKind;

struct Step {
  std::uint8_t level;
  std::vector<AlertKind> alerts;
  bool charging = false;
  bool full = false;
};

std::string describe(const std::vector<AlertKind>& alerts) {
  static constexpr const char* kNames[] = {"low", "critical", "charged", "withdrawn"};
  std::string out;
  for (const AlertKind kind : alerts) out += std::string(kNames[static_cast<int>(kind)]) + " ";
  return out.empty() ? "(none)" : out;
}

// One battery through successive polls.
void expect_steps(const std::vector<Step>& steps, AlertLevels levels = {},
                  ChargedOption charged = {}, bool reports_charge_state = false,
                  AlertMemory memory = {}) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const BatteryObservation observation{steps[i].level, steps[i].charging, reports_charge_state,
                                         steps[i].full};
    const std::vector<AlertKind> alerts = step_alerts(memory, observation, levels, charged);
    EXPECT_EQ(describe(alerts), describe(steps[i].alerts)) << "step " << i << " at "
                                                          << int(steps[i].level);
  }
}

TEST(AlertRule, LowAndCriticalEachOncePerCrossing) {
  // Threshold 20, critical 10: two alerts on the way down, each re-armed only above its level.
  expect_steps({{21, {}},
                {20, {low}},
                {15, {}},
                {10, {critical}},
                {9, {}},
                {11, {}},  // re-armed above the critical level, still below the threshold
                {10, {critical}},
                {25, {withdrawn}},
                {20, {low}},
                {21, {withdrawn}},
                {21, {}}});
  // A fall past both levels in one poll is one critical alert, and both stay disarmed.
  expect_steps({{50, {}}, {5, {critical}}, {15, {}}, {8, {critical}}});
  // No critical level: only the low alert, and a flat battery says nothing more.
  expect_steps({{30, {}}, {3, {low}}, {0, {}}}, {.threshold = 20, .critical = std::nullopt});
  // Critical 0 means only a flat battery.
  expect_steps({{20, {low}}, {1, {}}, {0, {critical}}}, {.threshold = 20, .critical = 0});
}

TEST(AlertRule, ChargingRaisesNothingAndKeepsTheCrossingArmed) {
  expect_steps({{30, {}},
                {18, {}, true},
                {8, {}, true},
                {8, {critical}},  // unplugged while critical: warns then
                {8, {}},
                {9, {withdrawn}, true},  // plugged in: the alert is withdrawn
                {15, {}, true},
                {15, {}},  // still disarmed for this fall: the low alert was part of it
                {25, {}, true},
                {19, {low}}});
}

TEST(AlertRule, DeviceLeftOutOfAlertsRaisesNothingButFollowsItsLevel) {
  const AlertLevels quiet{.threshold = 20, .critical = 10, .warn = false};
  AlertMemory memory;
  expect_steps({{30, {}}, {15, {}}, {5, {}}, {100, {}}}, quiet, {.notify = true}, false, memory);
  // Turned back on at a low level that was already passed: no late alert for the old crossing.
  AlertMemory after;
  for (const std::uint8_t level : {30, 5}) {
    step_alerts(after, {.level = level}, quiet, {});
  }
  expect_steps({{5, {}}, {4, {}}, {30, {}}, {20, {low}}}, {}, {}, false, after);
}

TEST(AlertRule, FullyChargedFromTheLevelAlone) {
  const ChargedOption on{.notify = true};
  // Needs a rise from below 90: a battery that only wobbles near the top never says it.
  expect_steps({{95, {}}, {100, {}}, {89, {}}, {99, {}}, {100, {charged}}, {100, {}}, {95, {}},
                {100, {}}, {85, {}}, {100, {charged}}},
               {}, on);
  expect_steps({{90, {}}, {100, {}}}, {}, on);  // 90 is not below 90
  // "Charged at" moves the point and the arming level with it.
  expect_steps({{75, {}}, {80, {}}, {69, {}}, {79, {}}, {80, {charged}}, {85, {}}},
               {}, {.notify = true, .at = 80});
  expect_steps({{50, {}}, {89, {}}, {90, {charged}}, {100, {}}}, {}, {.notify = true, .at = 90});
  // Off: the rule still follows the level, so turning it on later does not report an old charge.
  expect_steps({{50, {}}, {100, {}}}, {}, {});
}

TEST(AlertRule, FullyChargedFromTheChargeState) {
  const ChargedOption on{.notify = true};
  // Only the charging-to-full change counts; a level of 100 while charging does not, nor a
  // battery that says it is full without having been seen charging (at start, or off the
  // charger and back).
  expect_steps({{50, {}, true}, {100, {}, true}, {100, {charged}, false, true},
                {100, {}, false, true}, {60, {}}, {100, {}, false, true}, {70, {}, true},
                {100, {charged}, false, true}},
               {}, on, true);
  expect_steps({{100, {}, false, true}}, {}, on, true);
  // Below 100 the level decides, for such batteries too.
  expect_steps({{60, {}, true}, {80, {charged}, true}, {100, {}, false, true}}, {},
               {.notify = true, .at = 80}, true);
}

TEST(AlertRule, RememberedMemoryKeepsARestartSilent) {
  const AlertLevels levels;  // 20 and 10
  struct Case {
    bool low_armed;
    std::optional<std::uint8_t> last_level;
    bool critical_armed;
  };
  for (const Case& c : std::vector<Case>{{true, 5, true},
                                         {false, 15, true},
                                         {false, 10, false},
                                         {false, 3, false},
                                         {false, std::nullopt, true}}) {
    const AlertMemory memory = remembered_alert_memory(c.low_armed, c.last_level, levels);
    EXPECT_EQ(memory.low_armed, c.low_armed);
    EXPECT_EQ(memory.critical_armed, c.critical_armed)
        << c.low_armed << " " << int(c.last_level.value_or(255));
  }
  // Warned at 15 before the restart, back at 8: the critical alert is still to come.
  expect_steps({{8, {critical}}}, levels, {}, false, remembered_alert_memory(false, 15, levels));
  expect_steps({{8, {}}, {30, {withdrawn}}}, levels, {}, false,
               remembered_alert_memory(false, 9, levels));
}

}  // namespace
}  // namespace quorrel
