#pragma once
// The small menu of a device card: the device's own warning threshold and critical level, or
// no alerts for it at all. Opened by a right click on the card, or with Shift+F10 or the
// context-menu key while the keyboard focus is on one of the card's controls.

#include "core/devices/device.h"
#include "imgui_internal.h"
#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// Windows virtual-key codes: the shell keeps the keys under them in ImGui's key array.
inline constexpr int kKeyContextMenu = 0x5D;
inline constexpr int kKeyF10 = 0x79;

// Call right after the card was drawn, with its rectangle.
void card_menu(const Device& device, const ImRect& card, WindowState& state, WindowHost& host,
               const DrawContext& context);

}  // namespace quorrel::ui
