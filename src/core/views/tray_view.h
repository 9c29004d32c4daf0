#pragma once
// What the tray icon shows, and whether a refresh must draw a new image for it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/devices/device.h"
#include "core/text/messages.h"

namespace quorrel {

struct IconView {
  std::optional<std::uint8_t> level;
  bool low = false;  // never true without a level
  bool charging = false;

  friend bool operator==(const IconView&, const IconView&) = default;
};

// The tray device's level when it is connected and reports one; low at or below the threshold;
// charging when one of its batteries is.
IconView tray_icon_view(const std::vector<Device>& table,
                        const std::optional<std::string>& tray_device, std::uint8_t threshold);

// What the image currently given to the shell shows.
struct DrawnIcon {
  enum class Kind : std::uint8_t { never, no_level, digits };

  Kind drawn = Kind::never;
  std::uint8_t level = 0;  // meaningful only under digits
  bool low = false;
  bool charging = false;

  static DrawnIcon of(const IconView& view);
};

// A new image is drawn when the icon is (re-)added, or when what it shows changed; refreshes
// that change nothing on the icon only rewrite the tooltip.
bool icon_needs_redraw(const DrawnIcon& drawn, bool add, const IconView& next);

// What a device's own icon shows: its level as the main icon would show it, and its line of
// the main icon's tooltip.
struct DeviceIconView {
  std::string id;
  IconView icon;
  std::string tooltip;

  friend bool operator==(const DeviceIconView&, const DeviceIconView&) = default;
};

// One view per device that gets an icon of its own, in order.
std::vector<DeviceIconView> device_icon_views(const std::vector<Device>& table,
                                              const std::optional<std::string>& tray_device,
                                              std::uint8_t threshold, const Messages& messages);

// The shell keeps icons in the order they were added. To bring the shown device icons to the
// wanted ones in the wanted order: delete `remove`, keep the first `kept` wanted icons (already
// shown in place), and add the wanted ones after them in order. No plan removes fewer.
struct DeviceIconPlan {
  std::vector<std::string> remove;
  std::size_t kept = 0;

  friend bool operator==(const DeviceIconPlan&, const DeviceIconPlan&) = default;
};
DeviceIconPlan plan_device_icons(const std::vector<std::string>& shown,
                                 const std::vector<std::string>& wanted);

}  // namespace quorrel
