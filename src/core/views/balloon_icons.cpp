/*
 * Gives each alert its device's own icon or the main one, then adds it to the balloon already
 * begun for that icon or begins a new one at the end.
 */
#include "core/views/balloon_icons.h"

#include <algorithm>

namespace quorrel {

std::vector<IconBalloon> balloons_by_icon(const std::vector<Alert>& alerts,
                                          const std::vector<std::string>& with_own_icon) {
  std::vector<IconBalloon> balloons;
  for (const Alert& alert : alerts) {
    std::optional<std::string> icon;
    if (std::find(with_own_icon.begin(), with_own_icon.end(), alert.device_id) !=
        with_own_icon.end()) {
      icon = alert.device_id;
    }
    // Two empty optionals compare equal, so the alerts without an icon of their own share one
    // balloon.
    const auto balloon = std::find_if(balloons.begin(), balloons.end(),
                                      [&](const IconBalloon& b) { return b.device == icon; });
    if (balloon != balloons.end()) {
      balloon->alerts.push_back(alert);
    } else {
      balloons.push_back({icon, {alert}});
    }
  }
  return balloons;
}

}  // namespace quorrel
