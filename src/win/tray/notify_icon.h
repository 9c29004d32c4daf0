#pragma once
// The notification icon's mechanics: what it shows is computed by the core (tray texts, icon
// pixels, redraw decision); this file hands it to the shell.

#include <windows.h>

#include <shellapi.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/devices/shared_state.h"
#include "core/views/tray_view.h"
#include "win/notifications/toast_notifier.h"
#include "win/tray/tray_messages.h"

namespace quorrel::win {

struct IconDestroyer {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using UniqueIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroyer>;

// Shell_NotifyIconW, or a stand-in for tests.
using NotifyIconCall = std::function<BOOL(DWORD message, NOTIFYICONDATAW* data)>;

// A device's own icon as the shell holds it.
struct DeviceIcon {
  std::string id;
  UINT uid = 0;
  GUID guid{};
  bool with_guid = true;  // false once the shell refused the GUID: then the uID alone
  UniqueIcon image;
  DrawnIcon drawn;
  std::string tooltip;
};

// Belongs to the tray thread alone; other threads have none.
struct TrayState {
  std::shared_ptr<SharedState> shared;
  NotifyIconCall notify;
  std::function<void()> finish_writes;
  std::function<void()> request_repaint;
  HWND main_window = nullptr;
  UniqueIcon current_icon;
  UINT taskbar_created = 0;
  DrawnIcon drawn;
  // The device icons shown, in the order the shell shows them.
  std::vector<DeviceIcon> device_icons;
  // One uID per device for the whole run, so a click names its device even after reordering.
  std::map<std::string, UINT> device_uids;
  UINT next_device_uid = kFirstDeviceIconId;
  bool guids_refused = false;  // once refused, later device icons go by uID alone
  // The executable's path: a device icon's GUID is bound to it.
  std::string installation;
  // Windows notifications for the alerts; none shows every alert as a balloon.
  std::unique_ptr<ToastNotifier> toasts;
  bool urgent_scenario = false;  // the system has toasts' "urgent" scenario
};

// The tray thread's state, which the thread owns; null on other threads and once it is cleared.
TrayState* tray_state();
void set_tray_state(TrayState* state);

// Brings icon, tooltip and balloon up to date from the shared state; `add` puts the icon in
// the notification area (at start and after Explorer restarts) instead of modifying it.
void refresh_tray(HWND window, bool add);

// Removes the main icon and every device icon; safe from any thread.
void remove_tray_icon(HWND window);

// The device a device icon's uID stands for, or nothing for the main icon or an unknown one.
std::optional<std::string> device_of_icon(const TrayState& state, UINT uid);

// The program's orderly end from the tray thread: the icon goes, the settings still being saved
// are written, a history write in progress finishes (the monitor writes while it holds the
// shared lock), and the process ends with status 0.
[[noreturn]] void end_program(HWND window);

// The icon image for a level (or the dash), with the charging mark when charging, or null when
// CreateIcon fails.
UniqueIcon draw_level_icon(std::optional<std::uint8_t> level, bool low, bool charging = false);

}  // namespace quorrel::win
