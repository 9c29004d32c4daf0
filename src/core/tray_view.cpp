/*
 * Reduces the device table to what the icon displays and compares that with the image last drawn.
 */
#include "core/tray_view.h"

#include "core/tray_device.h"

namespace quorrel {

IconView tray_icon_view(const std::vector<Device>& table,
                        const std::optional<std::string>& tray_device, std::uint8_t threshold) {
  const Device* device = select_tray_device(table, tray_device);
  // The selected device may have only a remembered level, which gives an empty view.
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
  // Compares presence first, so a drawn 0 differs from no level.
  if ((drawn.drawn == DrawnIcon::Kind::digits) != next.level.has_value()) return true;
  return next.level && (*next.level != drawn.level || next.low != drawn.low);
}

}  // namespace quorrel
