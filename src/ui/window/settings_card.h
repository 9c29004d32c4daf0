#pragma once
// The settings card above the footer: the warning threshold and critical level, "Start with
// Windows", the device icons, "fully charged", sharing the levels with other programs and
// exporting their history, and automatic updates.

#include <optional>

#include "core/settings/threshold.h"
#include "ui/window/draw_context.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

class SettingsCard {
 public:
  void draw(WindowState& state, WindowHost& host, const DrawContext& context);

 private:
  void threshold_row(WindowState& state, WindowHost& host, const DrawContext& context,
                     float width);
  void sharing_rows(WindowState& state, WindowHost& host, const DrawContext& context);
  void earbuds_box(WindowState& state, WindowHost& host, const DrawContext& context);
  // The critical level's box, in the threshold's style, beside it.
  void critical_box(WindowState& state, WindowHost& host, const DrawContext& context, float width);
  // "Tell me when a device is fully charged" and, while it is on, the charged point.
  void charged_row(WindowState& state, WindowHost& host, const DrawContext& context);
  void auto_update_box(WindowState& state, WindowHost& host, const DrawContext& context);

  // A drag of the slider or the value box saves and publishes every value it passes and asks
  // for one poll when it ends.
  bool dragging_ = false;
  bool changed_in_drag_ = false;
  // The value typed into the value box so far, applied only when the entry is committed: a
  // half-typed "2" of "25" would otherwise re-arm warnings at 5 %.
  bool typing_ = false;
  std::optional<int> typed_;
};

}  // namespace quorrel::ui
