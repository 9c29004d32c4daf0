/*
 * Turns timed levels into a step chart in a given rectangle, with guide lines, day ticks, a dashed
 * threshold and a mark on the latest level. The lines and the label positions are computed without
 * drawing anything; the drawing function uses the same lines for the fill and the strokes. All of
 * them place points through one mapping, so labels and chart agree only when given the same
 * rectangle and time span. Observations must come oldest first.
 */
#include "ui/window/level_chart.h"

#include <algorithm>

namespace quorrel::ui {
namespace {

// In seconds. Observations exactly two hours apart are still joined; one second more starts a new
// line.
constexpr std::uint64_t kMaxGap = 2 * 3600;
constexpr std::uint64_t kDay = 86400;

// Time runs left to right and level bottom to top, while screen y grows downwards: between y 10
// and 110, level 25 lies at 85.
struct Mapping {
  ImVec2 min, max;
  std::uint64_t from, to;

  float x(std::uint64_t time) const {
    // Times outside the span land on its edges. The span must not end before it starts, as clamp
    // requires.
    const std::uint64_t clamped = std::clamp(time, from, to);
    // An empty span puts everything at the right edge instead of dividing by zero.
    const double share = to > from ? double(clamped - from) / double(to - from) : 1.0;
    return min.x + static_cast<float>(share) * (max.x - min.x);
  }
  float y(unsigned level) const {
    return max.y - static_cast<float>(std::min(level, 100u)) / 100.0f * (max.y - min.y);
  }
};

// Replaces the colour's alpha, whatever it was; alpha must be at most 255.
ImU32 faint(ImU32 colour, unsigned alpha) {
  return (colour & ~IM_COL32_A_MASK) | (ImU32{alpha} << IM_COL32_A_SHIFT);
}

}  // namespace

// Gives one line per unbroken run: a first point, then two for each further observation, so three
// observations make five points.
std::vector<std::vector<ImVec2>> level_chart_lines(std::span<const LevelObservation> observations,
                                                   std::uint64_t from, std::uint64_t to, ImVec2 min,
                                                   ImVec2 max) {
  const Mapping map{min, max, from, to};
  std::vector<std::vector<ImVec2>> lines;
  for (std::size_t i = 0; i < observations.size(); ++i) {
    const LevelObservation& o = observations[i];
    // The first observation always opens a line, so there is one to extend below.
    if (i == 0 || o.time - observations[i - 1].time > kMaxGap) {
      lines.push_back({{map.x(o.time), map.y(o.level)}});
      continue;
    }
    // The previous level holds until this observation.
    const float x = map.x(o.time);
    lines.back().push_back({x, lines.back().back().y});
    lines.back().push_back({x, map.y(o.level)});
  }
  return lines;
}

void draw_level_chart(ImDrawList& draw, ImVec2 min, ImVec2 max,
                      std::span<const LevelObservation> observations, std::uint64_t from,
                      std::uint64_t to, std::uint8_t threshold, const LevelChartColours& colours,
                      float scale) {
  const Mapping map{min, max, from, to};
  for (const unsigned level : {0u, 50u, 100u}) {
    draw.AddLine({min.x, map.y(level)}, {max.x, map.y(level)}, colours.guide, scale);
  }
  const float tick = 4.0f * scale;
  // Ticks stand at whole days back from the end, not at midnight; a span of seven days gets seven,
  // the last on the left edge. Testing before subtracting keeps the unsigned time from passing the
  // start.
  for (std::uint64_t day = to; day >= from + kDay; day -= kDay) {
    const float x = map.x(day - kDay);
    draw.AddLine({x, max.y - tick}, {x, max.y}, colours.guide, scale);
  }

  const std::vector<std::vector<ImVec2>> lines =
      level_chart_lines(observations, from, to, min, max);
  for (const std::vector<ImVec2>& line : lines) {
    // Every other point ends a horizontal step: fill below each.
    for (std::size_t i = 1; i < line.size(); i += 2) {
      draw.AddRectFilled({line[i - 1].x, line[i].y}, {line[i].x, max.y}, faint(colours.level, 40));
    }
  }

  // Dashes and gaps are equally long, and the last dash is cut at the right edge.
  const float dash = 4.0f * scale;
  const float y = map.y(threshold);
  for (float x = min.x; x < max.x; x += 2 * dash) {
    draw.AddLine({x, y}, {std::min(x + dash, max.x), y}, colours.threshold, scale);
  }

  for (const std::vector<ImVec2>& line : lines) {
    // A lone observation has no stroke to draw, so it becomes a dot.
    if (line.size() == 1) {
      draw.AddCircleFilled(line.front(), 1.5f * scale, colours.level);
    } else {
      draw.AddPolyline(line.data(), static_cast<int>(line.size()), colours.level, 0, 1.5f * scale);
    }
  }
  if (!lines.empty()) {
    const ImVec2 latest = lines.back().back();
    // The larger disc in the fill colour leaves a ring that sets the mark off from the line.
    draw.AddCircleFilled(latest, 5.0f * scale, colours.fill);
    draw.AddCircleFilled(latest, 3.5f * scale, colours.level);
  }
}

std::vector<ChartLabel> level_chart_labels(ImVec2 min, ImVec2 max, std::uint64_t from,
                                           std::uint64_t to,
                                           std::span<const std::string> day_texts,
                                           const std::function<float(std::string_view)>& width,
                                           float text_height, float gap, float spacing) {
  const Mapping map{min, max, from, to};
  std::vector<ChartLabel> labels;
  for (const unsigned level : {100u, 50u, 0u}) {
    std::string text = std::to_string(level) + "%";
    // Measured before the text is moved into the label.
    const float x = min.x - gap - width(text);
    labels.push_back({std::move(text), {x, map.y(level) - text_height / 2}});
  }
  const float y = max.y + gap;
  // Starts one spacing beyond the edge, so the newest day's text always fits.
  float kept_left = max.x + spacing;  // the left end of the day text kept last
  for (std::size_t day = 0; day < day_texts.size(); ++day) {
    const std::uint64_t back = day * kDay;
    if (back > to - from) break;
    const std::string& text = day_texts[day];
    const float w = width(text);
    const float mark = map.x(to - back);
    // Centred under its mark, then pushed inside the chart: with a right edge at 700, a text 60
    // wide for the mark at 700 starts at 640. If it is wider than the chart, the left edge wins.
    const float x = std::max(min.x, std::min(mark - w / 2, max.x - w));
    // Working from the newest day back, a text too close to the last one kept is dropped, and the
    // next is measured against that same kept one.
    if (x + w + spacing > kept_left) continue;
    labels.push_back({text, {x, y}});
    kept_left = x;
  }
  return labels;
}

}  // namespace quorrel::ui
