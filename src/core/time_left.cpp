#include "core/time_left.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"

namespace quorrel {

std::optional<std::uint64_t> estimate_empty_time(std::span<const LevelObservation> observations) {
  constexpr std::size_t kMinObservations = 3;
  constexpr std::uint64_t kMinSpan = 6 * 3600;
  if (observations.empty()) return std::nullopt;

  std::size_t start = observations.size() - 1;
  while (start > 0 && observations[start - 1].level >= observations[start].level) --start;
  const auto run = observations.subspan(start);
  const std::uint64_t first = run.front().time;
  if (run.size() < kMinObservations || run.back().time < first ||
      run.back().time - first < kMinSpan) {
    return std::nullopt;
  }

  // Seconds from the run's start keep the sums precise.
  double mean_x = 0;
  double mean_y = 0;
  for (const LevelObservation& o : run) {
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
  const double slope = sxy / sxx;  // percent per second
  if (!(slope < 0)) return std::nullopt;

  // A line that barely falls meets 0 % millions of years away, beyond what the arithmetic
  // below can hold: that is no estimate either.
  constexpr double kFarthest = 1e15;
  const double empty = mean_x - mean_y / slope;
  if (!std::isfinite(empty) || empty > kFarthest) return std::nullopt;
  const auto seconds = static_cast<std::uint64_t>(std::llround(empty));
  if (first > UINT64_MAX - seconds) return std::nullopt;
  return first + seconds;
}

std::optional<std::string> time_left_text(Language language, std::uint64_t empty_at,
                                          std::uint64_t now) {
  constexpr std::uint64_t kHour = 3600;
  constexpr std::uint64_t kDay = 86400;
  if (empty_at <= now) return std::nullopt;
  const std::uint64_t left = empty_at - now;
  const Messages& messages = messages_for(language);
  const std::uint64_t hours = left / kHour + (left % kHour >= kHour / 2 ? 1 : 0);
  if (hours < 48) {
    return fill_plural(messages.hours_left, language, std::max<std::uint64_t>(hours, 1));
  }
  const std::uint64_t days = left / kDay + (left % kDay >= kDay / 2 ? 1 : 0);
  return fill_plural(messages.days_left, language, days);
}

}  // namespace quorrel
