/*
 * Fits the line in two passes: the first finds the means, the second sums the deviations from
 * them, whose ratio sxy / sxx is the slope.
 */
#include "core/history/level_line.h"

namespace quorrel {

std::optional<LevelLine> fit_level_line(std::span<const LevelObservation> run) {
  if (run.empty()) return std::nullopt;
  const std::uint64_t first = run.front().time;
  double mean_x = 0;
  double mean_y = 0;
  for (const LevelObservation& o : run) {
    // No reading may be earlier than the first, or this unsigned difference wraps.
    mean_x += static_cast<double>(o.time - first);
    mean_y += o.level;
  }
  mean_x /= static_cast<double>(run.size());
  mean_y /= static_cast<double>(run.size());
  double sxx = 0;
  double sxy = 0;
  for (const LevelObservation& o : run) {
    const double dx = static_cast<double>(o.time - first) - mean_x;
    sxx += dx * dx;
    sxy += dx * (o.level - mean_y);
  }
  if (!(sxx > 0)) return std::nullopt;
  return LevelLine{mean_x, mean_y, sxy / sxx};
}

}  // namespace quorrel
