#pragma once
// Where a hover text goes: beside what it explains, never over it. ImGui puts a tooltip at the
// mouse, where it covers the control's own label, its arrow or the text next to it.

#include <string_view>

#include "imgui.h"
#include "imgui_internal.h"

namespace quorrel::ui {

// The top left corner of a tooltip of this size for the item: below it, left edges aligned, and
// below the mouse pointer too while the pointer is over the item (`pointer_bottom`, where the
// pointer's picture ends; 0 without a mouse); above the item when the room below is too small,
// and on whichever side has more room when neither is enough. Always inside the viewport, as far
// as it is large enough.
ImVec2 tooltip_position(const ImRect& item, ImVec2 size, const ImRect& viewport, float gap,
                        float pointer_bottom = 0.0f);

// A tooltip with this text for the item's rectangle, placed by tooltip_position (`scale` in
// pixels per point). For a hover text of the last item, or for a text that was cut.
void tooltip_beside(const ImRect& item, std::string_view text, float scale);

}  // namespace quorrel::ui
