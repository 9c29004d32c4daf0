#pragma once
// The high-contrast look: the window's palette and ImGui's style made from nothing but the
// system colours of the Windows high-contrast theme, each text on the fill Windows pairs it
// with, and an outline round every card, control and bar.

#include "imgui.h"
#include "ui/theme.h"
#include "ui/window/palette.h"

namespace quorrel::ui {

Palette high_contrast_palette(const SystemColours& colours);

// The style of the high-contrast look, unscaled: the light look's geometry with every one of
// ImGui's colours taken from the system colours.
ImGuiStyle high_contrast_style(const SystemColours& colours);

}  // namespace quorrel::ui
