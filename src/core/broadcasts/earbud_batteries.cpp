/*
 * Turns a parsed message into battery entries, then reduces such entries to one headline level.
 * The two steps meet in the role and place of each entry, which decide whether its level counts.
 */
#include "core/broadcasts/earbud_batteries.h"

#include <algorithm>

namespace quorrel {

namespace {

Battery battery_of(const PodReading& pod, BatteryRole role) {
  Battery battery;
  battery.role = role;
  // A missing level becomes unreadable rather than 0, so the headline can skip it.
  battery.state = pod.level ? BatteryState::make_level(*pod.level) : BatteryState::unreadable();
  // A pod that does not charge may still sit in a full case: "unknown" leaves the full mark to
  // a level of 100 with power, which the message does not tell.
  battery.charge = pod.charging ? ChargeState::charging : ChargeState::unknown;
  battery.approximate = true;
  switch (pod.place) {
    case PodPlace::in_case: battery.place = BatteryPlace::in_case; break;
    case PodPlace::in_ear: battery.place = BatteryPlace::in_ear; break;
    // A pod out of the case but not in an ear is reported as unknown, which earbud_headline counts
    // as out.
    case PodPlace::out:
    case PodPlace::unknown: battery.place = BatteryPlace::unknown; break;
  }
  return battery;
}

}  // namespace

std::vector<Battery> earbud_batteries(const ProximityMessage& message, bool two_pods) {
  // For a model without two pods, the right-hand reading is the one used.
  if (!two_pods) return {battery_of(message.right, BatteryRole::main)};
  return {battery_of(message.left, BatteryRole::left), battery_of(message.right, BatteryRole::right),
          battery_of(message.case_, BatteryRole::case_)};
}

BatteryState earbud_headline(const std::vector<Battery>& batteries) {
  std::optional<std::uint8_t> lowest_out;
  std::optional<std::uint8_t> lowest_pod;
  for (const Battery& battery : batteries) {
    if (battery.role == BatteryRole::case_ || !battery.state.has_level()) continue;
    const std::uint8_t level = battery.state.level;
    lowest_pod = std::min(lowest_pod.value_or(level), level);
    if (battery.place != BatteryPlace::in_case) {
      lowest_out = std::min(lowest_out.value_or(level), level);
    }
  }
  // With 40 in the case and 70 in an ear the headline is 70; with both in the case it is 40.
  if (lowest_out) return BatteryState::make_level(*lowest_out);
  if (lowest_pod) return BatteryState::make_level(*lowest_pod);
  return BatteryState::unreadable();
}

}  // namespace quorrel
