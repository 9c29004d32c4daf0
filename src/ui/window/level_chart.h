#pragma once
// The small chart of one device's battery level over time, drawn into a given rectangle with
// ImGui's draw list; the device card shows it in the tooltip of its level bar.

#include <cstdint>
#include <span>
#include <vector>

#include "core/level_observation.h"
#include "imgui.h"

namespace quorrel::ui {

struct LevelChartColours {
  ImU32 guide;      // the 0, 50 and 100 % lines and the day marks
  ImU32 level;      // the level, and faintly the area under it
  ImU32 threshold;  // the warning threshold
};

// The level as steps between `from` and `to` (seconds since 1970) mapped into the rectangle,
// 0 % at the bottom and 100 % at the top: one polyline per stretch of observations no more than
// two hours apart (connected devices are logged at least hourly, so a longer gap means the
// device or the program was away and nothing is known about it).
std::vector<std::vector<ImVec2>> level_chart_lines(std::span<const LevelObservation> observations,
                                                   std::uint64_t from, std::uint64_t to, ImVec2 min,
                                                   ImVec2 max);

// Draws the chart: guides at 0, 50 and 100 %, a mark at each day back from `to`, the threshold
// as a dashed line, and the level with the area under it. `scale` is pixels per point.
void draw_level_chart(ImDrawList& draw, ImVec2 min, ImVec2 max,
                      std::span<const LevelObservation> observations, std::uint64_t from,
                      std::uint64_t to, std::uint8_t threshold, const LevelChartColours& colours,
                      float scale);

}  // namespace quorrel::ui
