#pragma once
// What the tray icon shows, and whether a refresh must draw a new image for it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/device.h"

namespace quorrel {

struct IconView {
  std::optional<std::uint8_t> level;
  bool low = false;  // never true without a level

  friend bool operator==(const IconView&, const IconView&) = default;
};

// The tray device's level when it is connected and reports one; low at or below the threshold.
IconView tray_icon_view(const std::vector<Device>& table,
                        const std::optional<std::string>& tray_device, std::uint8_t threshold);

// What the image currently given to the shell shows.
struct DrawnIcon {
  enum class Kind : std::uint8_t { never, no_level, digits };

  Kind drawn = Kind::never;
  std::uint8_t level = 0;  // meaningful only under digits
  bool low = false;

  static DrawnIcon of(const IconView& view);
};

// A new image is drawn when the icon is (re-)added, or when what it shows changed; refreshes
// that change nothing on the icon only rewrite the tooltip.
bool icon_needs_redraw(const DrawnIcon& drawn, bool add, const IconView& next);

}  // namespace quorrel
