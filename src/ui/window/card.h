#pragma once
// A card: content inside margins, with the fill and outline drawn behind it once its height is
// known. Every card of the window takes the full available width.

#include <functional>

#include "imgui.h"
#include "imgui_internal.h"

namespace quorrel::ui {

struct CardLook {
  ImU32 fill;
  ImU32 outline;
  float outline_width;  // points
};

// Draws the content (given the content width) inside the card and the card behind it; the card
// is one item of the enclosing layout. Returns the card's rectangle.
ImRect card(const CardLook& look, float scale, const std::function<void(float width)>& content);

}  // namespace quorrel::ui
