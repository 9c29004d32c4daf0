#pragma once
// The small chart of one device's battery level over time, drawn into a given rectangle with
// ImGui's draw list; the device card shows it in the tooltip of its level bar.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/level_observation.h"
#include "imgui.h"

namespace quorrel::ui {

struct LevelChartColours {
  ImU32 guide;      // the 0, 50 and 100 % lines and the day marks
  ImU32 level;      // the level, and faintly the area under it
  ImU32 threshold;  // the warning threshold
  ImU32 fill;       // behind the chart, around the latest reading's dot
};

struct ChartLabel {
  std::string text;
  ImVec2 position;  // of the text's top left corner
};

// The chart's scale around the plot from `min` to `max`: "0%", "50%" and "100%" right-aligned
// `gap` left of it, each centred on its guide; under it, `gap` below, the day marks' texts,
// newest first (now, one day back, two, ...), a day apart from the right edge leftwards, each
// centred under its mark, the newest ending at the right edge and none past the left one. A
// mark whose text would come within `spacing` of the text kept to its right stays unlabelled,
// so that longer texts label every other day rather than run together.
std::vector<ChartLabel> level_chart_labels(ImVec2 min, ImVec2 max, std::uint64_t from,
                                           std::uint64_t to,
                                           std::span<const std::string> day_texts,
                                           const std::function<float(std::string_view)>& width,
                                           float text_height, float gap, float spacing);

// The level as steps between `from` and `to` (seconds since 1970) mapped into the rectangle,
// 0 % at the bottom and 100 % at the top: one polyline per stretch of observations no more than
// two hours apart (connected devices are logged at least hourly, so a longer gap means the
// device or the program was away and nothing is known about it).
std::vector<std::vector<ImVec2>> level_chart_lines(std::span<const LevelObservation> observations,
                                                   std::uint64_t from, std::uint64_t to, ImVec2 min,
                                                   ImVec2 max);

// Draws the chart: guides at 0, 50 and 100 %, a mark at each day back from `to`, the threshold
// as a dashed line, the level with the area under it, and the latest reading as a dot. `scale`
// is pixels per point.
void draw_level_chart(ImDrawList& draw, ImVec2 min, ImVec2 max,
                      std::span<const LevelObservation> observations, std::uint64_t from,
                      std::uint64_t to, std::uint8_t threshold, const LevelChartColours& colours,
                      float scale);

}  // namespace quorrel::ui
