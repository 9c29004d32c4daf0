#pragma once
// One device's card, and its level bar.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/devices/device.h"
#include "core/views/card_view.h"
#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// The bar across the available width: the track, and the level's share in the colour, never
// less than a stub. An item of its own, which the keyboard focus reaches, so that the caller can
// ask whether it is hovered or focused.
void level_bar(std::uint8_t level, ImU32 colour, const DrawContext& context);

// What a reader hears for the card: what a sighted user reads on it, in the same order; the
// battery row's words, when it has one, after the headline level.
std::string accessible_card_name(const Device& device, const CardView& view,
                                 std::string_view batteries = {});

// Draws the card; a click on its tray choice makes the device the tray device.
void device_card(const Device& device, const CardView& view, bool is_tray_device,
                 WindowState& state, WindowHost& host, const DrawContext& context);

}  // namespace quorrel::ui
