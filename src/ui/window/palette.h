#pragma once
// The main window's own colours, chosen anew each frame from the current look. The light and
// dark palettes are fixed; the high-contrast one is made from the system colours
// (ui/window/high_contrast.h).

#include "core/views/card_view.h"
#include "imgui.h"
#include "ui/theme.h"

namespace quorrel::ui {

struct Palette {
  ImU32 background;
  ImU32 card;
  ImU32 card_border;
  ImU32 text;
  ImU32 text_muted;
  ImU32 accent;
  ImU32 accent_soft;
  ImU32 track;
  ImU32 good;
  ImU32 caution;
  ImU32 danger;
  ImU32 selection_text;  // on the selection fill
  ImU32 button;          // the fill of a push button
  ImU32 button_text;
  // Every part has its outline and nothing is told by colour alone: the high-contrast look.
  bool high_contrast = false;

  ImU32 of(Tone tone) const;
};

// The fixed palettes: light, and dark for any other theme.
const Palette& palette_for(Theme theme);

// Card geometry shared by the device list and the settings card (points).
inline constexpr float kCardRounding = 12.0f;
inline constexpr float kCardPaddingX = 14.0f;
inline constexpr float kCardPaddingY = 12.0f;

}  // namespace quorrel::ui
