#pragma once
// The tray icon's image: a level as white digits on a coloured rounded square, or a dash on
// grey, in the layout CreateIcon takes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace quorrel {

inline constexpr int kLevelIconSize = 32;

struct LevelIconPixels {
  // Blue, green, red, alpha per pixel, top row first.
  std::array<std::uint8_t, kLevelIconSize * kLevelIconSize * 4> bgra{};
  // All zero: the alpha channel alone decides what is transparent.
  std::array<std::uint8_t, kLevelIconSize * kLevelIconSize / 8> and_mask{};
};

// Digits of min(level, 100), red when low, blue otherwise; a grey dash without a level. A
// charging device's digits are shorter, above a yellow bolt.
LevelIconPixels level_icon_pixels(std::optional<std::uint8_t> level, bool low,
                                  bool charging = false);

}  // namespace quorrel
