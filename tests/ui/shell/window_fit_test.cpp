/*
 * Checks the pixel arithmetic that sizes and places a window within a monitor's work area. One
 * table runs whole rectangles through fit_to_work_area, and a second test checks fitted_minimum
 * alone. Both are plain calls on constants, so no real window or monitor is needed.
 */
#include "ui/shell/window_fit.h"

#include <gtest/gtest.h>

namespace quorrel::ui {
namespace {

// A 1500 x 1000 screen with a 48-pixel taskbar at the bottom, as at 150 % on a small laptop.
constexpr PixelRect kWork{0, 0, 1500, 952};
// The window's 460 x 420 points at 150 %, with its frame.
constexpr PixelSize kMinimum{706, 669};

TEST(WindowFit, TheWindowFitsTheWorkAreaAndKeepsItsMinimum) {
  const struct {
    const char* what;
    // Edges, not a size: left, top, right, bottom. In the first row the height of 1119 is cut to
    // 952, which forces the top from 30 to 0.
    PixelRect window;
    PixelSize minimum;
    PixelRect work;
    // When false, only the size is limited: the parked row keeps its top at -20000 and ends 952
    // lower, at -19048.
    bool move;
    PixelRect expected;
  } cases[] = {
      {"560 x 720 points at 150 %, placed by the system", {40, 30, 40 + 856, 30 + 1119}, kMinimum,
       kWork, true, {40, 0, 40 + 856, 952}},
      {"already fits: unchanged", {100, 100, 820, 800}, kMinimum, kWork, true, {100, 100, 820, 800}},
      {"below the taskbar: moved up whole", {100, 500, 820, 1200}, kMinimum, kWork, true,
       {100, 252, 820, 952}},
      {"off the left and top edges", {-50, -20, 750, 780}, kMinimum, kWork, true, {0, 0, 800, 800}},
      {"wider than the screen", {0, 0, 1700, 800}, kMinimum, kWork, true, {0, 0, 1500, 800}},
      {"smaller than the minimum grows to it", {10, 10, 510, 410}, kMinimum, kWork, true,
       {10, 10, 716, 679}},
      {"a screen smaller than the minimum: the work area", {0, 0, 856, 1119}, kMinimum,
       {0, 0, 640, 440}, true, {0, 0, 640, 440}},
      {"a second monitor to the right, with its taskbar on top", {1600, 100, 2456, 1219},
       kMinimum, {1500, 40, 3420, 1080}, true, {1600, 40, 2456, 1080}},
      {"parked off-screen for a start in the tray: sized, not moved", {-20000, -20000, -19144, -18881},
       kMinimum, kWork, false, {-20000, -20000, -19144, -19048}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fit_to_work_area(c.window, c.minimum, c.work, c.move), c.expected) << c.what;
  }
}

TEST(WindowFit, TheMinimumGivesWayOnlyToASmallerWorkArea) {
  EXPECT_EQ(fitted_minimum(kMinimum, kWork), kMinimum);
  EXPECT_EQ(fitted_minimum(kMinimum, {0, 0, 700, 600}), (PixelSize{700, 600}));
  // Each axis is limited separately: 706 fits in 800 and stays, while 669 drops to 600.
  EXPECT_EQ(fitted_minimum(kMinimum, {0, 0, 800, 600}), (PixelSize{706, 600}));
  EXPECT_EQ(fitted_minimum(kMinimum, {10, 10, 10, 10}), (PixelSize{0, 0}));
}

}  // namespace
}  // namespace quorrel::ui
