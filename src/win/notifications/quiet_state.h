#pragma once
// What Windows says about holding notifications back, asked on the tray thread at each refresh.

namespace quorrel::win {

bool windows_holds_notifications();

// Opens the system's notification settings; nothing happens when they cannot be opened.
void open_notification_settings();

}  // namespace quorrel::win
