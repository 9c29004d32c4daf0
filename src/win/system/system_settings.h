#pragma once
// Pages of the Windows Settings app, opened by their ms-settings: address.

namespace quorrel::win {

// Opens the Bluetooth page ("ms-settings:bluetooth") without waiting for it: the shell may take
// a while to start the Settings app, which the window's frame must not. A failure is ignored.
void open_bluetooth_settings();

}  // namespace quorrel::win
