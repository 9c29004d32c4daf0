#pragma once
// Keeping the window on its monitor: a window taller or wider than the monitor's work area (the
// screen without the taskbar) would open with its bottom under the taskbar, the settings cut.

namespace quorrel::ui {

struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The smallest size the user may give the window: its minimum, but no more than the work area,
// where even that does not fit.
PixelSize fitted_minimum(PixelSize minimum, const PixelRect& work_area);

// The window's outer rectangle made to fit the work area: no larger than it, and no smaller
// than the fitted minimum; moved inside it when `move` (a window parked off-screen, as a start
// in the tray does, keeps its place and gets only its size).
PixelRect fit_to_work_area(const PixelRect& window, PixelSize minimum, const PixelRect& work_area,
                           bool move);

}  // namespace quorrel::ui
