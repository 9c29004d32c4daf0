#pragma once
// When one battery alerts: low, critical and fully charged, each once per crossing. Pure, so that
// a rule over whole devices or over each of a device's batteries can step it per poll.

#include <cstdint>
#include <optional>
#include <vector>

namespace quorrel {

enum class AlertKind : std::uint8_t {
  low,
  critical,
  charged,
  // Not shown: the battery is charging or back above its threshold, so its low or critical
  // alert no longer holds and can be withdrawn.
  withdrawn,
};

// The levels that apply to one battery, after the device's own choices (alert_settings.h).
struct AlertLevels {
  std::uint8_t threshold = 20;
  std::optional<std::uint8_t> critical = 10;  // always below the threshold; nothing for none
  bool warn = true;                           // false: the device is left out of every alert
};

struct ChargedOption {
  bool notify = false;
  std::uint8_t at = 100;  // 100, or 90 or 80 for batteries kept from charging full
};

// What a battery remembers between polls. `low_armed` is the device's stored `armed`.
struct AlertMemory {
  bool low_armed = true;
  bool critical_armed = true;
  bool charge_armed = false;  // armed by a level 10 points or more below the charged point
  bool alert_out = false;     // a low or critical alert has been raised and not withdrawn
  bool charging = false;      // at the last poll: only a charge seen going on ends as "charged"

  friend bool operator==(const AlertMemory&, const AlertMemory&) = default;
};

struct BatteryObservation {
  std::uint8_t level = 0;
  bool charging = false;
  // The battery says when it is full: "charged" then comes from its change from charging to
  // `full` alone while the charged point is 100.
  bool reports_charge_state = false;
  bool full = false;
};

// One poll of a battery with a fresh level. Changes the memory and returns the alerts it raises,
// at most one of low and critical (a fall past both at once raises the critical one only, and
// disarms both).
std::vector<AlertKind> step_alerts(AlertMemory& memory, const BatteryObservation& observation,
                                   const AlertLevels& levels, const ChargedOption& charged);

// The memory of a battery read from the device history at start: a battery already warned
// whose remembered level was at or below the critical level had its critical alert too.
AlertMemory remembered_alert_memory(bool low_armed, std::optional<std::uint8_t> last_level,
                                    const AlertLevels& levels);

}  // namespace quorrel
