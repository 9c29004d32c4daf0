/*
 * Turns successive battery readings into alerts by way of armed flags. A level above a limit arms
 * its flag; the first reading at or below it raises the alert and disarms it, so later low
 * readings stay quiet. The memory is updated even when warnings are off. With limits 20 and 10,
 * readings of 25, 18, 12 and 22 give nothing, low, nothing and withdrawn.
 */
#include "core/alerts/alert_rule.h"

namespace quorrel {

std::vector<AlertKind> step_alerts(AlertMemory& memory, const BatteryObservation& observation,
                                   const AlertLevels& levels, const ChargedOption& charged) {
  std::vector<AlertKind> alerts;
  const std::uint8_t level = observation.level;

  // Kept from before the update, since the lines below overwrite the flags that decide whether
  // this reading is a crossing.
  const bool was_low_armed = memory.low_armed;
  const bool was_critical_armed = memory.critical_armed;
  if (observation.charging) {
    // Charging raises nothing and disarms nothing: unplugged while still low, it warns then.
    memory.low_armed = memory.low_armed || level > levels.threshold;
    if (levels.critical) memory.critical_armed = memory.critical_armed || level > *levels.critical;
  } else {
    memory.low_armed = level > levels.threshold;
    memory.critical_armed = !levels.critical || level > *levels.critical;
    const bool critical = levels.critical && level <= *levels.critical && was_critical_armed;
    const bool low = level <= levels.threshold && was_low_armed;
    if (levels.warn && critical) {
      alerts.push_back(AlertKind::critical);
    } else if (levels.warn && low) {
      alerts.push_back(AlertKind::low);
    }
  }
  if (!alerts.empty()) {
    memory.alert_out = true;
  } else if (memory.alert_out && (observation.charging || level > levels.threshold)) {
    memory.alert_out = false;
    alerts.push_back(AlertKind::withdrawn);
  }

  bool full = false;
  if (observation.reports_charge_state && charged.at >= 100) {
    full = memory.charging && observation.full;
  } else {
    // For a charged point of 80, level 69 arms and 70 does not; the alert then comes at 80 or
    // above. The gap stops a level hovering around the point from alerting repeatedly.
    if (level + 10 < charged.at) memory.charge_armed = true;
    full = memory.charge_armed && level >= charged.at;
  }
  // Set only after the test above, which needs the state of the previous poll.
  memory.charging = observation.charging;
  if (full) {
    memory.charge_armed = false;
    if (charged.notify && levels.warn) alerts.push_back(AlertKind::charged);
  }
  return alerts;
}

AlertMemory remembered_alert_memory(bool low_armed, std::optional<std::uint8_t> last_level,
                                    const AlertLevels& levels) {
  AlertMemory memory;
  memory.low_armed = low_armed;
  // With an earlier warning, no remembered level or one above the critical limit leaves the
  // critical alert still to come.
  memory.critical_armed =
      low_armed || !levels.critical || !last_level || *last_level > *levels.critical;
  memory.alert_out = !low_armed;
  return memory;
}

}  // namespace quorrel
