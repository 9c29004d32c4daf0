#include "win/update/update.h"

#include <windows.h>

#include "core/base/system.h"
#include "core/settings/settings.h"
#include "core/update/update_schedule.h"
#include "win/system/autostart.h"
#include "win/system/process.h"
#include "win/update/update_guard.h"
#include "win/update/update_manager.h"

namespace quorrel::win {

using namespace std::chrono_literals;

void start_update_check_if_due() {
  const auto stamped = stamp_if_update_check_due(load_settings(), unix_now());
  if (!stamped) return;
  // Saved before the check starts, so that a check that fails or hangs waits for tomorrow.
  save_settings(*stamped);
  const auto executable = executable_path();
  if (!executable) return;
  start_process(*executable, {"--auto-update"}, CREATE_NO_WINDOW | DETACHED_PROCESS);
}

void run_update_check(const UpdateConfig& config) {
  // Bounded from the first moment: the work before the first fetch gets one fetch deadline.
  ProcessWatchdog watchdog;
  if (!watchdog.end_process_in(std::chrono::milliseconds(config.timings.fetch_deadline_ms))) {
    return;
  }
  const auto executable = executable_path();
  if (!executable) return;
  auto manager = UpdateManager::create(config, *executable);
  if (!manager) return;
  manager->bound_by(watchdog);
  // One update process or updater at a time per installation, and none once its uninstaller
  // has asked them to stop.
  UpdateGuard guard(manager->installation().folder, 0ms);
  if (!guard.held() || !guard.end_process_on_cancel()) return;
  const auto offer = manager->check_for_update();
  if (!offer) return;
  const auto update = manager->download(*offer);
  if (!update) return;
  manager->apply_after_exit(*update, GetCurrentProcess(), ApplyOptions{});
}

std::optional<std::string> installed_version(const UpdateConfig& config) {
  const auto executable = executable_path();
  if (!executable) return std::nullopt;
  return installed_version(config, *executable);
}

std::optional<std::string> installed_version(const UpdateConfig& config,
                                             const std::wstring& executable) {
  const auto manager = UpdateManager::create(config, executable);
  if (!manager) return std::nullopt;
  return version_text(manager->current_version());
}

}  // namespace quorrel::win
