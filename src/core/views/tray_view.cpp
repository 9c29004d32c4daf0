#include "core/views/tray_view.h"

#include <algorithm>

#include "core/devices/tray_device.h"
#include "core/views/tray_text.h"

namespace quorrel {

IconView tray_icon_view(const std::vector<Device>& table,
                        const std::optional<std::string>& tray_device, std::uint8_t threshold) {
  const Device* device = select_tray_device(table, tray_device);
  if (!device || !device->connected || !device->battery.has_level()) return {};
  const std::uint8_t level = device->battery.level;
  return {level, level <= threshold};
}

DrawnIcon DrawnIcon::of(const IconView& view) {
  if (!view.level) return {Kind::no_level, 0, false};
  return {Kind::digits, *view.level, view.low};
}

bool icon_needs_redraw(const DrawnIcon& drawn, bool add, const IconView& next) {
  if (add || drawn.drawn == DrawnIcon::Kind::never) return true;
  if ((drawn.drawn == DrawnIcon::Kind::digits) != next.level.has_value()) return true;
  return next.level && (*next.level != drawn.level || next.low != drawn.low);
}

std::vector<DeviceIconView> device_icon_views(const std::vector<Device>& table,
                                              const std::optional<std::string>& tray_device,
                                              std::uint8_t threshold, const Messages& messages) {
  std::vector<DeviceIconView> views;
  for (const Device* device : devices_with_own_icon(table, tray_device)) {
    const std::uint8_t level = device->battery.level;
    views.push_back({device->id, {level, level <= threshold}, device_icon_tooltip(*device, messages)});
  }
  return views;
}

DeviceIconPlan plan_device_icons(const std::vector<std::string>& shown,
                                 const std::vector<std::string>& wanted) {
  const auto is_wanted = [&](const std::string& id) {
    return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
  };
  DeviceIconPlan plan;
  // Icons that stay keep their place as long as they come in the wanted order.
  for (const std::string& id : shown) {
    if (!is_wanted(id)) continue;
    if (plan.kept < wanted.size() && wanted[plan.kept] == id) {
      ++plan.kept;
    } else {
      break;
    }
  }
  for (const std::string& id : shown) {
    const auto end = wanted.begin() + static_cast<std::ptrdiff_t>(plan.kept);
    if (std::find(wanted.begin(), end, id) == end) plan.remove.push_back(id);
  }
  return plan;
}

}  // namespace quorrel
