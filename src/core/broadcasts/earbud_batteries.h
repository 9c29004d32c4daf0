#pragma once
// The batteries an earbuds' broadcast tells, in the device model's terms, and the one level that
// stands for them in the tray's digits and in devices.json.

#include <vector>

#include "core/broadcasts/proximity_pairing.h"
#include "core/devices/battery.h"

namespace quorrel {

// Left, right and case for earbuds; the one battery for headphones. Approximate levels, with
// where each pod is where the message says.
std::vector<Battery> earbud_batteries(const ProximityMessage& message, bool two_pods);

// The lower of the pods that are out of the case; with both in it (or where neither says), the
// lower pod. The case never sets it: a full case says nothing about the ears.
BatteryState earbud_headline(const std::vector<Battery>& batteries);

}  // namespace quorrel
