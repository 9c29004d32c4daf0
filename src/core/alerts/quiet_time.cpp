/*
 * Combines two independent Windows readings into one answer: a holding notification mode decides
 * at once, otherwise the shell state does.
 */
#include "core/alerts/quiet_time.h"

namespace quorrel {

bool notifications_held(std::optional<int> shell_state, std::optional<int> notification_mode) {
  if (notification_mode && (*notification_mode == static_cast<int>(NotificationMode::priority_only) ||
                            *notification_mode == static_cast<int>(NotificationMode::alarms_only))) {
    return true;
  }
  if (!shell_state) return false;
  switch (static_cast<ShellNotificationState>(*shell_state)) {
    case ShellNotificationState::busy:
    case ShellNotificationState::running_d3d_full_screen:
    case ShellNotificationState::presentation_mode:
    case ShellNotificationState::quiet_time:
      return true;
    // Numbers outside the enum also land here, since the cast from int does not check them.
    default:
      return false;
  }
}

}  // namespace quorrel
