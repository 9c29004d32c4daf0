#pragma once
// Which notification icon shows an alert's balloon: the device's own icon where it has one, so
// that the balloon points at that device; the main icon for every other alert.

#include <optional>
#include <string>
#include <vector>

#include "core/devices/device_alerts.h"

namespace quorrel {

// The alerts of one balloon, and the device whose own icon shows it (nothing: the main icon).
struct IconBalloon {
  std::optional<std::string> device;
  std::vector<Alert> alerts;

  friend bool operator==(const IconBalloon&, const IconBalloon&) = default;
};

// One balloon per icon, in the order of each icon's first alert; `with_own_icon` holds the
// devices shown by an icon of their own.
std::vector<IconBalloon> balloons_by_icon(const std::vector<Alert>& alerts,
                                          const std::vector<std::string>& with_own_icon);

}  // namespace quorrel
