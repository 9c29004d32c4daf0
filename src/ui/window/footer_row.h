#pragma once
// The footer: "Automatically update" on the left; the language chooser and the version on the
// right.

#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

void footer_row(WindowState& state, WindowHost& host, const DrawContext& context, float width);

}  // namespace quorrel::ui
