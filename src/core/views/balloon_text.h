#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/devices/device_alerts.h"
#include "core/text/alert_messages.h"
#include "core/text/messages.h"

namespace quorrel {

struct AlertText {
  std::string title;
  std::string body;

  friend bool operator==(const AlertText&, const AlertText&) = default;
};

// One alert's title and line, as a notification of its own shows them. Nothing for a withdrawal.
std::optional<AlertText> alert_text(const Alert& alert, const Messages& messages,
                                    const AlertMessages& alert_messages);

// The one balloon that shows a refresh's alerts: the title of the gravest, one line per alert in
// queue order, joined with line feeds. Nothing when no alert is shown.
std::optional<AlertText> alert_balloon(const std::vector<Alert>& alerts, const Messages& messages,
                                       const AlertMessages& alert_messages);

}  // namespace quorrel
