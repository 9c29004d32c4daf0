#pragma once
// The daily background update: the decision a normal start makes, and the work of the detached
// "--auto-update" process.

#include <optional>
#include <string>

#include "win/update/update_config.h"

namespace quorrel::win {

// Called on every normal start: once a day (and only with automatic updates on) it stamps the
// settings, saves them, and starts a detached, windowless copy with "--auto-update".
void start_update_check_if_due();

// The whole work of the "--auto-update" role: looks for a newer signed release, downloads and
// verifies it, and hands it to the updater to apply silently once this process has ended.
// Every failure ends it quietly.
void run_update_check(const UpdateConfig& config);

// The installed version as the update manager reports it: nothing when no manager can be made
// for this executable (not installed by the setup, or a build that accepts no update).
std::optional<std::string> installed_version(const UpdateConfig& config);
std::optional<std::string> installed_version(const UpdateConfig& config,
                                             const std::wstring& executable);

}  // namespace quorrel::win
