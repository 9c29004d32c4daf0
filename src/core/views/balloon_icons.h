#pragma once
// Which notification icon shows a low-battery balloon: the warned device's own icon where it has
// one, so that the balloon points at that device; the main icon for every other warning.

#include <optional>
#include <string>
#include <vector>

#include "core/devices/device.h"
#include "core/devices/warning_rule.h"

namespace quorrel {

// The device each warning is about: the one device of the table with the warning's name whose
// battery the warning names has the warning's level (the warning came from the poll that set
// it). Nothing where none or several match.
std::vector<std::optional<std::string>> warned_devices(
    const std::vector<LowBatteryWarning>& warnings, const std::vector<Device>& table);

// The warnings of one balloon, and the device whose own icon shows it (nothing: the main icon).
struct IconBalloon {
  std::optional<std::string> device;
  std::vector<LowBatteryWarning> warnings;

  friend bool operator==(const IconBalloon&, const IconBalloon&) = default;
};

// One balloon per icon, in the order of each icon's first warning; `devices` as warned_devices
// gives them, `with_own_icon` the devices shown by an icon of their own.
std::vector<IconBalloon> balloons_by_icon(const std::vector<LowBatteryWarning>& warnings,
                                          const std::vector<std::optional<std::string>>& devices,
                                          const std::vector<std::string>& with_own_icon);

}  // namespace quorrel
