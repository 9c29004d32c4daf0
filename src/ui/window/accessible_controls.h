#pragma once
// The window's check boxes as UI Automation sees them: their node and their Toggle action.

#include <string>
#include <string_view>

#include "ui/window/draw_context.h"

namespace quorrel::ui {

// Whether a client asked to toggle the check box with this key in this frame.
bool accessible_toggle(const DrawContext& context, std::string_view key);

// The node for the check box just drawn.
void record_check_box(const DrawContext& context, const std::string& key, std::string_view label,
                      bool checked, std::string_view help);

}  // namespace quorrel::ui
