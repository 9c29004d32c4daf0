#pragma once
// The settings card above the footer: the warning threshold and "Start with Windows".

#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

class SettingsCard {
 public:
  void draw(WindowState& state, WindowHost& host, const DrawContext& context);

 private:
  void threshold_row(WindowState& state, WindowHost& host, const DrawContext& context,
                     float width);

  // A drag of the slider or the value box saves and publishes every value it passes and asks
  // for one poll when it ends.
  bool dragging_ = false;
  bool changed_in_drag_ = false;
};

}  // namespace quorrel::ui
