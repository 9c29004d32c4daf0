#include "win/tray/notify_icon.h"

#include <shellapi.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "core/base/system.h"
#include "core/devices/tray_device.h"
#include "core/text/alert_messages.h"
#include "core/text/messages.h"
#include "core/views/balloon_icons.h"
#include "core/views/balloon_text.h"
#include "core/views/toast_content.h"
#include "win/notifications/quiet_state.h"
#include "core/views/level_icon.h"
#include "core/views/tray_text.h"
#include "win/tray/tray_messages.h"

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

// The device icons the shell holds, for removal from any thread (the program's end can come from
// the window's thread, which has no tray state).
struct ShownDeviceIcon {
  UINT uid;
  GUID guid;
  bool with_guid;
};
std::mutex g_shown_mutex;
std::vector<ShownDeviceIcon> g_shown;

void publish_shown(const TrayState& state) {
  std::vector<ShownDeviceIcon> shown;
  for (const DeviceIcon& icon : state.device_icons) {
    shown.push_back({icon.uid, icon.guid, icon.with_guid});
  }
  const std::lock_guard lock(g_shown_mutex);
  g_shown = std::move(shown);
}

NOTIFYICONDATAW device_icon_data(HWND window, UINT uid, const GUID& guid, bool with_guid) {
  NOTIFYICONDATAW data = icon_data(window);
  data.uID = uid;
  if (with_guid) {
    data.uFlags = NIF_GUID;
    data.guidItem = guid;
  }
  return data;
}

NOTIFYICONDATAW device_icon_data(HWND window, const DeviceIcon& icon) {
  return device_icon_data(window, icon.uid, icon.guid, icon.with_guid);
}

GUID to_guid(const IconGuid& from) {
  GUID guid{};
  guid.Data1 = from.data1;
  guid.Data2 = from.data2;
  guid.Data3 = from.data3;
  std::memcpy(guid.Data4, from.data4.data(), sizeof guid.Data4);
  return guid;
}

bool add_device_icon(TrayState& state, HWND window, DeviceIcon& icon) {
  const auto attempt = [&] {
    NOTIFYICONDATAW data = device_icon_data(window, icon);
    data.uFlags |= NIF_MESSAGE | NIF_TIP | NIF_ICON;
    data.uCallbackMessage = WM_TRAY_CALLBACK;
    data.hIcon = icon.image.get();
    copy_to_utf16_field(icon.tooltip, data.szTip);
    return state.notify(NIM_ADD, &data) != FALSE;
  };
  if (attempt()) return true;
  if (!icon.with_guid) return false;
  // A run that ended without removing its icons can leave one holding the GUID.
  NOTIFYICONDATAW stale = device_icon_data(window, icon);
  state.notify(NIM_DELETE, &stale);
  if (attempt()) return true;
  // The shell refuses the GUID (it binds one to a single executable path, for one): the uID
  // alone still shows the icon, without the place the shell would have kept for it.
  icon.with_guid = false;
  state.guids_refused = true;
  return attempt();
}

void refresh_device_icons(TrayState& state, HWND window, const std::vector<DeviceIconView>& views,
                          bool add) {
  // On an add the shell holds none of them: at start, or after Explorer restarted.
  if (add) state.device_icons.clear();
  std::vector<std::string> shown;
  for (const DeviceIcon& icon : state.device_icons) shown.push_back(icon.id);
  std::vector<std::string> wanted;
  for (const DeviceIconView& view : views) wanted.push_back(view.id);
  const DeviceIconPlan plan = plan_device_icons(shown, wanted);

  for (const std::string& id : plan.remove) {
    const auto icon = std::find_if(state.device_icons.begin(), state.device_icons.end(),
                                   [&](const DeviceIcon& i) { return i.id == id; });
    if (icon == state.device_icons.end()) continue;
    NOTIFYICONDATAW data = device_icon_data(window, *icon);
    state.notify(NIM_DELETE, &data);
    state.device_icons.erase(icon);
  }

  // Only what changed goes to the shell: a level change redraws that device's icon alone.
  for (std::size_t i = 0; i < plan.kept && i < state.device_icons.size(); ++i) {
    DeviceIcon& icon = state.device_icons[i];
    const DeviceIconView& view = views[i];
    NOTIFYICONDATAW data = device_icon_data(window, icon);
    UniqueIcon image;
    if (icon_needs_redraw(icon.drawn, false, view.icon)) {
      image = draw_level_icon(view.icon.level, view.icon.low, view.icon.charging);
      data.uFlags |= NIF_ICON;
      data.hIcon = image.get();
    }
    if (view.tooltip != icon.tooltip) {
      data.uFlags |= NIF_TIP;
      copy_to_utf16_field(view.tooltip, data.szTip);
    }
    if ((data.uFlags & (NIF_ICON | NIF_TIP)) == 0) continue;
    const bool modified = state.notify(NIM_MODIFY, &data) != FALSE;
    if (!image && !modified) {
      image = draw_level_icon(view.icon.level, view.icon.low, view.icon.charging);
    }
    if (image) {
      icon.image = std::move(image);
      icon.drawn = DrawnIcon::of(view.icon);
    }
    icon.tooltip = view.tooltip;
    // The shell lost it without a "TaskbarCreated": added again whole.
    if (!modified) add_device_icon(state, window, icon);
  }

  for (std::size_t i = state.device_icons.size(); i < views.size(); ++i) {
    const DeviceIconView& view = views[i];
    DeviceIcon icon;
    icon.id = view.id;
    auto [uid, fresh] = state.device_uids.try_emplace(view.id, state.next_device_uid);
    if (fresh) ++state.next_device_uid;
    icon.uid = uid->second;
    icon.guid = to_guid(device_icon_guid(view.id, state.installation));
    icon.with_guid = !state.guids_refused;
    icon.image = draw_level_icon(view.icon.level, view.icon.low, view.icon.charging);
    icon.drawn = DrawnIcon::of(view.icon);
    icon.tooltip = view.tooltip;
    // One that cannot be added now is tried again at the next refresh; those after it wait, so
    // that the order holds.
    if (!add_device_icon(state, window, icon)) break;
    state.device_icons.push_back(std::move(icon));
  }
  publish_shown(state);
}

}  // namespace

std::optional<std::string> device_of_icon(const TrayState& state, UINT uid) {
  for (const auto& [id, device_uid] : state.device_uids) {
    if (device_uid == uid) return id;
  }
  return std::nullopt;
}

TrayState* tray_state() { return t_tray_state; }

void set_tray_state(TrayState* state) { t_tray_state = state; }

UniqueIcon draw_level_icon(std::optional<std::uint8_t> level, bool low, bool charging) {
  const LevelIconPixels pixels = level_icon_pixels(level, low, charging);
  return UniqueIcon(CreateIcon(nullptr, kLevelIconSize, kLevelIconSize, 1, 32,
                               pixels.and_mask.data(), pixels.bgra.data()));
}

void refresh_tray(HWND window, bool add) {
  TrayState* state = tray_state();
  if (state == nullptr) return;

  IconView view;
  std::string tooltip;
  std::vector<Alert> alerts;
  std::vector<DeviceIconView> device_views;
  const Messages* messages = nullptr;
  const AlertMessages* alert_messages = nullptr;
  // Asked only of the real shell: what it says goes to the tooltip and the window.
  const bool held = state->toasts && windows_holds_notifications();
  state->shared->with_lock([&](SharedData& data) {
    data.notifications_held = held;
    messages = &messages_for(data.language);
    view = tray_icon_view(data.devices, data.tray_device, data.threshold);
    tooltip = tray_tooltip(data.devices, *messages);
    alerts = std::exchange(data.pending_alerts, {});
    alert_messages = &alert_messages_for(data.language);
    if (data.device_icons) {
      device_views = device_icon_views(data.devices, data.tray_device, data.threshold, *messages);
    }
  });

  NOTIFYICONDATAW data = icon_data(window);
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_TRAY_CALLBACK;
  if (held) {
    // Appended piece by piece: GCC 12 warns wrongly about a concatenated literal.
    tooltip.push_back('\n');
    tooltip.append(alert_messages->held_tooltip);
  }
  copy_to_utf16_field(tooltip, data.szTip);
  UniqueIcon icon;
  const auto with_new_image = [&] {
    icon = draw_level_icon(view.level, view.low, view.charging);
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
  refresh_device_icons(*state, window, device_views, add);

  // Alerts taken from the queue are never put back, shown or not.
  if (alerts.empty() || env_var_is_set("BT_QUIET")) return;
  if (state->toasts) {
    // Each alert a toast of its own; those that cannot be shown go to the balloons.
    std::erase_if(alerts, [&](const Alert& alert) {
      if (alert.kind == AlertKind::withdrawn) {
        state->toasts->remove(toast_tag(alert.device_id, alert.battery_key),
                              toast_group(alert.device_id));
        return true;
      }
      const std::optional<ToastContent> toast =
          toast_for(alert, *messages, *alert_messages, state->urgent_scenario);
      return toast && state->toasts->show(*toast);
    });
  }
  std::vector<std::string> with_own_icon;
  for (const DeviceIcon& icon : state->device_icons) with_own_icon.push_back(icon.id);
  for (const IconBalloon& shown : balloons_by_icon(alerts, with_own_icon)) {
    const std::optional<AlertText> text = alert_balloon(shown.alerts, *messages, *alert_messages);
    if (!text) continue;
    NOTIFYICONDATAW balloon = icon_data(window);
    if (shown.device) {
      const auto icon = std::find_if(state->device_icons.begin(), state->device_icons.end(),
                                     [&](const DeviceIcon& i) { return i.id == *shown.device; });
      if (icon != state->device_icons.end()) balloon = device_icon_data(window, *icon);
    }
    // A device icon is known by its GUID, which the flags must keep.
    balloon.uFlags |= NIF_INFO;
    balloon.dwInfoFlags = NIIF_WARNING;
    balloon.uTimeout = 0;
    copy_to_utf16_field(text->title, balloon.szInfoTitle);
    copy_to_utf16_field(text->body, balloon.szInfo);
    state->notify(NIM_MODIFY, &balloon);
  }
}

void remove_tray_icon(HWND window) {
  NOTIFYICONDATAW data = icon_data(window);
  Shell_NotifyIconW(NIM_DELETE, &data);
  std::vector<ShownDeviceIcon> shown;
  {
    const std::lock_guard lock(g_shown_mutex);
    shown = std::exchange(g_shown, {});
  }
  for (const ShownDeviceIcon& icon : shown) {
    NOTIFYICONDATAW device = device_icon_data(window, icon.uid, icon.guid, icon.with_guid);
    Shell_NotifyIconW(NIM_DELETE, &device);
  }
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
