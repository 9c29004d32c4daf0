#pragma once
// The daily background update. The update framework is not wired in yet: the decision only
// loads the settings, the updater role does nothing, and there is no installed version.

#include <optional>
#include <string>

namespace quorrel::win {

// Hands control to the update framework's start-up hook before anything else.
void run_update_framework_hook();

// Called on every normal start: starts a detached "--auto-update" copy once a day.
void start_update_check_if_due();

// The whole work of the "--auto-update" role.
void run_update_check();

// The installed version when running from a framework-managed installation.
std::optional<std::string> installed_version();

}  // namespace quorrel::win
