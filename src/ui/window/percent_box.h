#pragma once
// A percentage value box, as the threshold's: dragged, stepped with the arrow keys, or typed
// into after a Ctrl+click or Enter. A typed entry applies only once Enter or the focus leaving
// commits it, and Escape drops it. Its state lives in ImGui's storage, so any part of the window
// (a popup included) can draw one.

#include <optional>
#include <string>
#include <string_view>

#include "ui/window/draw_context.h"

namespace quorrel::ui {

struct PercentBoxChange {
  int value = 0;
  bool poll = false;  // the change is finished: not a step of a mouse drag still in progress
};

// What the user changed in this frame; the value shown is `value` within min..max.
// `key` names the box to UI Automation (a spinner with the label's name).
std::optional<PercentBoxChange> percent_box(const char* id, const std::string& key,
                                            std::string_view label, int value, int min, int max,
                                            const DrawContext& context);

// A pending drag ended without a further change: one poll is due. Call once per frame after
// percent_box with the same id.
bool percent_box_drag_ended(const char* id);

}  // namespace quorrel::ui
