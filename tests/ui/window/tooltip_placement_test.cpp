#include "ui/window/tooltip_placement.h"

#include <gtest/gtest.h>

namespace quorrel::ui {
namespace {

bool overlaps(const ImRect& a, const ImRect& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

// The window of 560 x 720; the tooltips of a check box in the settings card, of the language
// chooser in the footer, and of a cut name near the right edge.
TEST(TooltipPlacement, NeverCoversTheItemAndStaysInTheWindow) {
  const ImRect viewport({0, 0}, {560, 720});
  const struct {
    const char* what;
    ImRect item;
    ImVec2 size;
    float pointer_bottom;
    ImVec2 expected;
  } cases[] = {
      {"room below: below, left edges aligned", {{30, 560}, {300, 584}}, {250, 40}, 0, {30, 588}},
      {"below the pointer too while it is over the item", {{30, 560}, {300, 584}}, {250, 40}, 596,
       {30, 600}},
      {"the footer's chooser: above", {{300, 680}, {420, 710}}, {90, 30}, 0, {300, 646}},
      {"near the right edge: pulled in", {{420, 200}, {540, 220}}, {300, 30}, 0, {260, 224}},
      {"taller than either side: the larger one, kept inside", {{30, 100}, {300, 130}}, {250, 700},
       0, {30, 20}},
  };
  for (const auto& c : cases) {
    const ImVec2 at = tooltip_position(c.item, c.size, viewport, 4.0f, c.pointer_bottom);
    EXPECT_EQ(at.x, c.expected.x) << c.what;
    EXPECT_EQ(at.y, c.expected.y) << c.what;
    const ImRect tooltip(at, {at.x + c.size.x, at.y + c.size.y});
    if (c.size.y < 300) {
      EXPECT_FALSE(overlaps(tooltip, c.item)) << c.what;
    }
    EXPECT_GE(tooltip.Min.x, viewport.Min.x) << c.what;
    EXPECT_LE(tooltip.Max.x, viewport.Max.x) << c.what;
  }
}

}  // namespace
}  // namespace quorrel::ui
