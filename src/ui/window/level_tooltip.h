#pragma once
// The tooltip of a device's level bar: the chart of the device's levels over the last week and,
// while the device is connected and its battery falls, about how long the battery has left.

#include <string>

#include "core/devices/device.h"
#include "core/views/card_view.h"
#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// Shows the tooltip for this frame; nothing for a device without logged levels.
void level_tooltip(const Device& device, const CardView& view, const WindowState& state,
                   const DrawContext& context);

// The tooltip in words, for screen readers: the chart's lowest and highest level, and the time
// left when the tooltip shows one.
struct LevelHistoryWords {
  std::string summary;
  std::string time_left;  // empty when there is none
};
LevelHistoryWords level_history_words(const Device& device, const CardView& view,
                                      const WindowState& state, const DrawContext& context);

}  // namespace quorrel::ui
