#pragma once
// What one alert puts in the notification centre: the toast's XML, and the tag and group that
// let a later alert of the same battery replace it, or a withdrawal remove it.

#include <optional>
#include <string>
#include <string_view>

#include "core/devices/device_alerts.h"
#include "core/text/alert_messages.h"
#include "core/text/messages.h"

namespace quorrel {

struct ToastContent {
  std::string xml;
  std::string tag;
  std::string group;

  friend bool operator==(const ToastContent&, const ToastContent&) = default;
};

// Sixteen hex digits each, the longest tag every Windows 10 build takes: the tag tells the
// device's batteries apart, the group the devices.
std::string toast_tag(std::string_view device_id, std::string_view battery_key);
std::string toast_group(std::string_view device_id);

// The toast of a low, critical or fully-charged alert, with the balloon's title and line; a
// critical alert is "urgent" where the system has that scenario, so that a user who lets
// Quorrel through Do Not Disturb sees it. Nothing for a withdrawal.
std::optional<ToastContent> toast_for(const Alert& alert, const Messages& messages,
                                      const AlertMessages& alert_messages, bool urgent_scenario);

// The arguments a click on the toast hands back, and the device they name.
std::string toast_launch_arguments(std::string_view device_id);
std::optional<std::string> device_of_launch_arguments(std::string_view arguments);

}  // namespace quorrel
