#pragma once
// The central region: the low-battery banners and one card per device, or one large card with a
// single message while there is nothing to list.

#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// Fills the current region; the list scrolls when it is taller.
void device_list(const DeviceSnapshot& snapshot, WindowState& state, WindowHost& host,
                 const DrawContext& context);

void low_battery_banner(const Device& device, const Messages& messages,
                        const DrawContext& context);

}  // namespace quorrel::ui
