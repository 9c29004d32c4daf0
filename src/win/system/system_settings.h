#pragma once
// Pages of the Windows Settings app, opened by their ms-settings: address.

namespace quorrel::win {

// Opens the page without waiting for it: the shell may take a while to start the Settings app,
// which the window's frame must not. A failure is ignored.
void open_settings_page(const wchar_t* address);

// "ms-settings:bluetooth"
inline void open_bluetooth_settings() { open_settings_page(L"ms-settings:bluetooth"); }

}  // namespace quorrel::win
