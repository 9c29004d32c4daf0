/*
 * Decides what a device's card shows and computes a few sizes for drawing it. card_state reduces
 * the device to one state, and card_view fills in the status, level and tones which that state
 * calls for, leaving the rest at their defaults. low_battery_devices applies the same is_low test
 * as the card, to current levels only.
 */
#include "core/views/card_view.h"

#include <algorithm>

namespace quorrel {
namespace {

constexpr std::string_view kJoiner = " \u00B7 ";

std::string_view kind_label(DeviceKind kind, const Messages& messages) {
  switch (kind) {
    case DeviceKind::headphones:
      return messages.kind_headphones;
    case DeviceKind::mouse:
      return messages.kind_mouse;
    case DeviceKind::keyboard:
      return messages.kind_keyboard;
    case DeviceKind::gamepad:
      return messages.kind_gamepad;
    case DeviceKind::other:
      break;
  }
  return messages.kind_other;
}

std::string joined(std::string_view first, std::string_view second) {
  std::string text(first);
  text += kJoiner;
  text += second;
  return text;
}

}  // namespace

CardState card_state(const Device& device) {
  if (device.connected) {
    switch (device.battery.tag) {
      case BatteryState::Tag::Level:
        return CardState::level;
      case BatteryState::Tag::NotReported:
        return CardState::not_reported;
      case BatteryState::Tag::Unreadable:
        return CardState::unreadable;
    }
  }
  // For a disconnected device the battery state is ignored; only a remembered level counts.
  return device.last_level ? CardState::last_seen : CardState::never_seen;
}

CardView card_view(const Device& device, const Messages& messages, std::uint8_t threshold,
                   std::uint64_t now) {
  CardView view;
  view.state = card_state(device);
  // The label is a view, so the text behind `messages` must outlive the returned card.
  view.kind_label = kind_label(device.kind, messages);
  switch (view.state) {
    case CardState::level: {
      const bool low = is_low(device.battery.level, threshold);
      view.level = device.battery.level;
      view.level_tone = low ? Tone::danger : Tone::text;
      view.bar_tone = low ? Tone::danger : Tone::good;
      view.status = joined(messages.state_connected, device.le ? "Bluetooth LE" : "Bluetooth");
      break;
    }
    case CardState::not_reported:
      view.status = messages.no_battery_report;
      break;
    case CardState::unreadable:
      view.status = messages.battery_read_failed;
      view.status_tone = Tone::caution;
      break;
    case CardState::last_seen: {
      // card_state gives this state only when last_level is set, so it is read without a check.
      view.level = *device.last_level;
      view.level_tone = Tone::text_muted;
      view.bar_tone = Tone::text_muted;
      // The times are unsigned: without the test, a sighting at 130 with `now` at 100 would wrap
      // to a vast age instead of giving 0.
      const std::uint64_t elapsed = now > device.last_seen ? now - device.last_seen : 0;
      view.status = joined(
          messages.off_or_out_of_range,
          fill_placeholders(messages.last_seen_level,
                            {{"level", std::to_string(*device.last_level)},
                             {"when", relative_time(messages, elapsed)}}));
      break;
    }
    case CardState::never_seen:
      view.status = joined(messages.off_or_out_of_range, messages.no_level_yet);
      break;
  }
  return view;
}

std::vector<const Device*> low_battery_devices(const std::vector<Device>& devices,
                                               std::uint8_t threshold) {
  std::vector<const Device*> low;
  for (const Device& device : devices) {
    if (device.connected && device.battery.has_level() &&
        is_low(device.battery.level, threshold)) {
      // The pointers lead into `devices` and hold only while that vector is neither changed nor
      // destroyed.
      low.push_back(&device);
    }
  }
  return low;
}

// The level is read without a has_level check, so the device must have one, as those from
// low_battery_devices do.
std::string low_battery_detail(const Device& device, const Messages& messages) {
  return fill_placeholders(messages.low_battery_detail,
                           {{"name", device.name}, {"level", std::to_string(device.battery.level)}});
}

std::string level_text(std::uint8_t level) { return std::to_string(level) + "%"; }

float level_bar_fill(float width, std::uint8_t level, float stub) {
  // A width of 200 at level 2 gives 4, raised to the stub of 8; a bar only 5 wide stays at 5.
  // Levels over 100 count as 100.
  const float share = static_cast<float>(std::min<int>(level, 100)) / 100.0f;
  return std::min(width, std::max(width * share, stub));
}

float kind_label_width(float text_width, float scale) {
  // Padding and minimum are scaled here but the text width is not, so it must come in at the same
  // scale. At scale 1, a text 20 wide gives 32, raised to 40.
  return std::max(text_width + 12.0f * scale, 40.0f * scale);
}

float empty_message_wrap_width(float card_width, float scale) {
  return std::max(card_width - 48.0f * scale, 100.0f * scale);
}

}  // namespace quorrel
