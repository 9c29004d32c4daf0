#include "win/notify_icon.h"

#include <shellapi.h>

#include "core/balloon_text.h"
#include "core/level_icon.h"
#include "core/messages.h"
#include "core/system.h"
#include "core/tray_text.h"
#include "win/tray_messages.h"

namespace quorrel::win {
namespace {

// A plain pointer: with mingw-w64, the destructor of a thread_local object can run after the
// thread's thread_local storage has been freed, so an owner here would delete whatever the freed
// memory then holds.
thread_local TrayState* t_tray_state = nullptr;

// The full record, as the shell of every supported Windows version takes it.
static_assert(sizeof(NOTIFYICONDATAW) == 976);

NOTIFYICONDATAW icon_data(HWND window) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = kTrayIconId;
  return data;
}

}  // namespace

TrayState* tray_state() { return t_tray_state; }

void set_tray_state(TrayState* state) { t_tray_state = state; }

UniqueIcon draw_level_icon(std::optional<std::uint8_t> level, bool low) {
  const LevelIconPixels pixels = level_icon_pixels(level, low);
  return UniqueIcon(CreateIcon(nullptr, kLevelIconSize, kLevelIconSize, 1, 32,
                               pixels.and_mask.data(), pixels.bgra.data()));
}

void refresh_tray(HWND window, bool add) {
  TrayState* state = tray_state();
  if (state == nullptr) return;

  IconView view;
  std::string tooltip;
  std::vector<LowBatteryWarning> warnings;
  const Messages* messages = nullptr;
  state->shared->with_lock([&](SharedData& data) {
    messages = &messages_for(data.language);
    view = tray_icon_view(data.devices, data.tray_device, data.threshold);
    tooltip = tray_tooltip(data.devices, *messages);
    warnings = std::exchange(data.pending_warnings, {});
  });

  NOTIFYICONDATAW data = icon_data(window);
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_CALLBACK;
  copy_to_utf16_field(tooltip, data.szTip);
  UniqueIcon icon;
  const auto with_new_image = [&] {
    icon = draw_level_icon(view.level, view.low);
    state->drawn = DrawnIcon::of(view);
    data.uFlags |= NIF_ICON;
    data.hIcon = icon.get();
  };
  if (icon_needs_redraw(state->drawn, add, view)) with_new_image();
  if (!state->notify(add ? NIM_ADD : NIM_MODIFY, &data) && !add) {
    // The icon is not there: its first add failed (the shell can time out at log-on) and no
    // "TaskbarCreated" follows such a failure. Add it now, with its image.
    if (!icon) with_new_image();
    state->notify(NIM_ADD, &data);
  }
  // The shell has its own copy now; the previous image can go.
  if (icon) state->current_icon = std::move(icon);

  // Warnings taken from the queue are never put back, shown or not.
  if (warnings.empty() || env_var_is_set("BT_QUIET")) return;
  NOTIFYICONDATAW balloon = icon_data(window);
  balloon.uFlags = NIF_INFO;
  balloon.dwInfoFlags = NIIF_WARNING;
  balloon.uTimeout = 0;
  copy_to_utf16_field(messages->low_battery, balloon.szInfoTitle);
  copy_to_utf16_field(low_battery_balloon_text(warnings, *messages), balloon.szInfo);
  state->notify(NIM_MODIFY, &balloon);
}

void remove_tray_icon(HWND window) {
  NOTIFYICONDATAW data = icon_data(window);
  Shell_NotifyIconW(NIM_DELETE, &data);
}

void end_program(HWND window) {
  remove_tray_icon(window);
  if (TrayState* state = tray_state()) {
    if (state->finish_writes) state->finish_writes();
    // Holding the lock until the end also keeps a new write from starting.
    state->shared->with_lock([](SharedData&) { ExitProcess(0); });
  }
  ExitProcess(0);
}

}  // namespace quorrel::win
