#pragma once
// The tooltip of a device's level bar: the chart of the device's levels over the last week and,
// while the device is connected and its battery falls, about how long the battery has left.

#include "core/devices/device.h"
#include "core/views/card_view.h"
#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// Shows the tooltip for this frame; nothing for a device without logged levels.
void level_tooltip(const Device& device, const CardView& view, const WindowState& state,
                   const DrawContext& context);

}  // namespace quorrel::ui
