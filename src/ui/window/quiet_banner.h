#pragma once
// The quiet banner above the cards while Windows holds notifications back: it says that alerts
// wait in the notification centre, and a click on it opens the system's notification settings.

#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

void quiet_banner(const WindowState& state, WindowHost& host, const DrawContext& context);

}  // namespace quorrel::ui
