#pragma once
// What the main window's device list shows for each device: the card's state, its texts and the
// colour role of each part, and which devices get a low-battery banner. Drawing is left to the
// window; everything here is plain data.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"
#include "core/text/messages.h"

namespace quorrel {

enum class CardState : std::uint8_t { level, not_reported, unreadable, last_seen, never_seen };

// The window's colours by role; the palette of the current look gives each its value.
enum class Tone : std::uint8_t { text, text_muted, good, caution, danger };

struct CardView {
  CardState state = CardState::never_seen;
  std::string_view kind_label;
  // The level text and bar; only in the states level and last seen.
  std::optional<std::uint8_t> level;
  Tone level_tone = Tone::text;  // the level text
  Tone bar_tone = Tone::good;    // the filled part of the bar
  std::string status;
  Tone status_tone = Tone::text_muted;

  friend bool operator==(const CardView&, const CardView&) = default;
};

CardState card_state(const Device& device);

// `now` in seconds since 1970; a last sighting in the future counts as just now.
CardView card_view(const Device& device, const Messages& messages, std::uint8_t threshold,
                   std::uint64_t now);

// At or below the threshold, as whole percentages.
inline bool is_low(std::uint8_t level, std::uint8_t threshold) { return level <= threshold; }

// The connected devices whose current level is low, in table order.
std::vector<const Device*> low_battery_devices(const std::vector<Device>& devices,
                                               std::uint8_t threshold);

// The banner's detail line for a device with a current level.
std::string low_battery_detail(const Device& device, const Messages& messages);

// "42%" in every language.
std::string level_text(std::uint8_t level);

// Geometry of the list, in points.
inline constexpr float kLevelBarHeight = 8.0f;
inline constexpr float kLevelBarStub = 8.0f;

// The filled part of a level bar of this width: never less than the stub, never more than full.
float level_bar_fill(float width, std::uint8_t level, float stub = kLevelBarStub);

// The kind label's box around a text of this width.
float kind_label_width(float text_width, float scale = 1.0f);

// The width the empty list's message wraps at inside a card of this width.
float empty_message_wrap_width(float card_width, float scale = 1.0f);

}  // namespace quorrel
