#pragma once
// The window messages the program posts to its hidden tray window, and that window's class,
// by which a second start finds the running instance.

#include <windows.h>

namespace quorrel::win {

inline constexpr UINT WM_TRAY_CALLBACK = WM_APP + 1;  // the notification icon's mouse events
inline constexpr UINT WM_SHOW_MAIN = WM_APP + 2;      // show the main window
inline constexpr UINT WM_REFRESH_TRAY = WM_APP + 3;   // redraw from the shared state

inline constexpr wchar_t kHiddenWindowClass[] = L"QuorrelHiddenWindow";
inline constexpr UINT kTrayIconId = 1;
inline constexpr UINT kFirstDeviceIconId = 2;  // and on, one per device

}  // namespace quorrel::win
