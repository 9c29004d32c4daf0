#include "core/views/tray_view.h"

#include <algorithm>

#include "core/devices/tray_device.h"
#include "core/views/battery_view.h"
#include "core/views/tray_text.h"

namespace quorrel {

IconView tray_icon_view(const std::vector<Device>& table,
                        const std::optional<std::string>& tray_device, std::uint8_t threshold) {
  const Device* device = select_tray_device(table, tray_device);
  if (!device || !device->connected || !device->battery.has_level()) return {};
  const std::uint8_t level = device->battery.level;
  return {level, level <= threshold, shows_charging(*device)};
}

DrawnIcon DrawnIcon::of(const IconView& view) {
  if (!view.level) return {Kind::no_level, 0, false};
  return {Kind::digits, *view.level, view.low, view.charging};
}

bool icon_needs_redraw(const DrawnIcon& drawn, bool add, const IconView& next) {
  if (add || drawn.drawn == DrawnIcon::Kind::never) return true;
  if ((drawn.drawn == DrawnIcon::Kind::digits) != next.level.has_value()) return true;
  return next.level && (*next.level != drawn.level || next.low != drawn.low ||
                        next.charging != drawn.charging);
}

std::vector<DeviceIconView> device_icon_views(const std::vector<Device>& table,
                                              const std::optional<std::string>& tray_device,
                                              std::uint8_t threshold, const Messages& messages) {
  std::vector<DeviceIconView> views;
  for (const Device* device : devices_with_own_icon(table, tray_device)) {
    const std::uint8_t level = device->battery.level;
    views.push_back({device->id,
                     {level, level <= threshold, shows_charging(*device)},
                     device_icon_tooltip(*device, messages)});
  }
  return views;
}

DeviceIconPlan plan_device_icons(const std::vector<std::string>& shown,
                                 const std::vector<std::string>& wanted) {
  DeviceIconPlan plan;
  // Adds only go after what is shown, so what stays is a start of the wanted order. The longest
  // one the shown icons hold in order, whatever lies between them, is found by taking each
  // wanted icon at its first chance; the rest go and come back.
  for (const std::string& id : shown) {
    if (plan.kept < wanted.size() && wanted[plan.kept] == id) ++plan.kept;
  }
  for (const std::string& id : shown) {
    const auto end = wanted.begin() + static_cast<std::ptrdiff_t>(plan.kept);
    if (std::find(wanted.begin(), end, id) == end) plan.remove.push_back(id);
  }
  return plan;
}

}  // namespace quorrel
