#pragma once
// The main window's content over the whole viewport: the footer and the settings card at the
// bottom, the toolbar at the top and the device list in between.

#include <cstdint>
#include <optional>

#include "core/history/level_log.h"
#include "ui/window/accessibility_recorder.h"
#include "ui/window/focus_order.h"
#include "ui/window/fonts.h"
#include "ui/window/palette.h"
#include "ui/window/settings_card.h"
#include "ui/window/window_host.h"

namespace quorrel::ui {

// The side margin of every region: the window's own, or more in a window wider than the content
// reads well at, so that the content is centred (pixels, for a window this wide).
float content_side_margin(float window_width, float scale);

class MainWindow {
 public:
  // Draws one frame. True when a region changed height: the next frame lays them out again.
  bool draw(const DeviceSnapshot& snapshot, const LevelHistories& levels, WindowState& state,
            WindowHost& host, const Palette& palette, const WindowFonts& fonts, float scale,
            std::uint64_t now, AccessibilityRecorder* accessibility = nullptr);

  // The control with the keyboard focus after the last frame; 0 for none.
  ImGuiID focused() const { return focus_.focused(); }
  // Escape in the last frame asked for the window to close, as its close button does: nothing
  // was open for it to close first.
  bool escape_pressed() const { return focus_.escape_pressed(); }
  // Whether a Refresh waits for its poll: it shows that it works, and wants frames for that.
  bool refreshing() const { return refresh_from_.has_value(); }
  bool animating() const { return refreshing(); }

 private:
  void toolbar(const DeviceSnapshot& snapshot, const WindowState& state, WindowHost& host,
               const DrawContext& context, float width);

  // Measured content heights of the regions sized by their content, from the last frame.
  float toolbar_height_ = 0.0f;
  float controls_height_ = 0.0f;
  float footer_height_ = 0.0f;
  bool list_scrolls_ = false;  // the device list showed its scroll bar in the last frame
  // The count of finished polls when Refresh was pressed, until the next one ends.
  std::optional<std::uint64_t> refresh_from_;
  double refresh_since_ = 0.0;
  SettingsCard settings_card_;
  FocusOrder focus_;
};

}  // namespace quorrel::ui
