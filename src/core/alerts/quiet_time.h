#pragma once
// Whether Windows is holding notifications back, from what it says: the shell's notification
// state and, where the system has it, Windows 11's notification mode.

#include <optional>

namespace quorrel {

// The shell's QUERY_USER_NOTIFICATION_STATE values that hold notifications back.
enum class ShellNotificationState {
  not_present = 1,            // screen saver, locked machine: nobody to tell
  busy = 2,                   // a full-screen program
  running_d3d_full_screen = 3,  // a full-screen game
  presentation_mode = 4,
  accepts_notifications = 5,
  quiet_time = 6,             // the first hour after a new user's first sign-in
  app = 7,                    // a Store app in the foreground
};

// ToastNotificationMode.
enum class NotificationMode { unrestricted = 0, priority_only = 1, alarms_only = 2 };

// Held back while a full-screen program, a game, a presentation or quiet time holds them, or
// while Do Not Disturb lets through only priority notifications or alarms. Unknown states and
// what could not be read count as not held: the banner says only what Windows said.
bool notifications_held(std::optional<int> shell_state, std::optional<int> notification_mode);

}  // namespace quorrel
