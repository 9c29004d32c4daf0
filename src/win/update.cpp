/*
 * Loads the settings in the start-up check and drops the result; the other functions have no
 * effect.
 */
#include "win/update.h"

#include "core/settings.h"

namespace quorrel::win {

void run_update_framework_hook() {}

void start_update_check_if_due() { [[maybe_unused]] const Settings settings = load_settings(); }

void run_update_check() {}

std::optional<std::string> installed_version() { return std::nullopt; }

}  // namespace quorrel::win
