#pragma once
// The least-squares line through a run of logged levels, which both the time left and the time
// to full extend to where it meets 0 or 100 %.

#include <optional>
#include <span>

#include "core/history/level_observation.h"

namespace quorrel {

// Times are seconds from the run's first reading, which keeps the sums precise.
struct LevelLine {
  double mean_time = 0;
  double mean_level = 0;
  double slope = 0;  // percent per second
};

// Nothing for a run whose readings all share one time.
std::optional<LevelLine> fit_level_line(std::span<const LevelObservation> run);

}  // namespace quorrel
