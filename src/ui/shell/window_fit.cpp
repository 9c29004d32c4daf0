/*
 * Fits a window rectangle to a work area by integer arithmetic alone, with no system calls.
 */
#include "ui/shell/window_fit.h"

#include <algorithm>

namespace quorrel::ui {

PixelSize fitted_minimum(PixelSize minimum, const PixelRect& work_area) {
  return {std::min(minimum.width, std::max(0, work_area.width())),
          std::min(minimum.height, std::max(0, work_area.height()))};
}

PixelRect fit_to_work_area(const PixelRect& window, PixelSize minimum, const PixelRect& work_area,
                           bool move) {
  const PixelSize least = fitted_minimum(minimum, work_area);
  // The cap comes before the minimum, so a 300 wide window with a minimum of 400 becomes 400 on a
  // 1920 wide area.
  const int width = std::max(least.width, std::min(window.width(), work_area.width()));
  const int height = std::max(least.height, std::min(window.height(), work_area.height()));
  int left = window.left;
  int top = window.top;
  if (move) {
    // With the area from 0 to 1920, an 800 wide window at 1500 moves to 1120.
    left = std::clamp(left, work_area.left, std::max(work_area.left, work_area.right - width));
    top = std::clamp(top, work_area.top, std::max(work_area.top, work_area.bottom - height));
  }
  return {left, top, left + width, top + height};
}

}  // namespace quorrel::ui
