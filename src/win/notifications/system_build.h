#pragma once
// What the running Windows build offers the alerts.

namespace quorrel::win {

// Toasts' "urgent" scenario, which a user can let through Do Not Disturb: Windows 10 build
// 19041 and later, as Microsoft documents it. False where the build cannot be read.
bool has_urgent_toast_scenario();

}  // namespace quorrel::win
