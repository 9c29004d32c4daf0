#pragma once
// The keys of a focused slider, as a Windows slider takes them: the arrows by one step (Right
// and Up raise), Page Up and Page Down by a page, Home and End to the ends.

#include <optional>

#include "imgui.h"
#include "ui/window/focus_order.h"

namespace quorrel::ui {

// Called before the slider with this id is drawn: the value this frame's keys give it, within
// [minimum, maximum], or nothing. Keys taken here no longer move the keyboard focus.
std::optional<int> slider_keys(ImGuiID slider, const FocusOrder& focus, int value, int minimum,
                               int maximum, int page);

}  // namespace quorrel::ui
