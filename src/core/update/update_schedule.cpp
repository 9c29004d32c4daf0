/*
 * Decides whether an update check is due from the settings and the current time alone; storing the
 * stamped copy is the caller's task.
 */
#include "core/update/update_schedule.h"

namespace quorrel {

std::optional<Settings> stamp_if_update_check_due(Settings settings, std::uint64_t now) {
  if (!settings.auto_update) return std::nullopt;
  // Unsigned subtraction would wrap to a huge interval for a future stamp.
  const std::uint64_t elapsed =
      settings.last_update_check > now ? 0 : now - settings.last_update_check;
  if (elapsed <= kUpdateCheckInterval) return std::nullopt;
  settings.last_update_check = now;
  return settings;
}

}  // namespace quorrel
