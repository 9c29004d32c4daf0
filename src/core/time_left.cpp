#include "core/time_left.h"

#include <algorithm>
#include <cmath>

#include "core/messages.h"

namespace quorrel {

namespace {

constexpr int kFull = 100;

// How far this device's readings bounce with no charge behind them: the largest single reading
// that jumps up from a fall and straight back down, measured to the higher of its neighbours.
// The top of a charge rises into its peak and is no bounce. A gauge without noise only falls
// between charges, and then this is 0.
int reading_noise(std::span<const LevelObservation> observations) {
  int noise = 0;
  for (std::size_t i = 2; i + 1 < observations.size(); ++i) {
    if (observations[i - 1].level > observations[i - 2].level) continue;
    const int bounce = observations[i].level -
                       std::max(observations[i - 1].level, observations[i + 1].level);
    noise = std::max(noise, bounce);
  }
  return noise;
}

// Where the current discharge began: after the last rise above the run's lowest reading by more
// than the noise. A rise within the noise is a bounce of the gauge and stays in the run.
std::size_t discharge_start(std::span<const LevelObservation> observations, int noise) {
  std::size_t start = 0;
  int lowest = observations.front().level;
  for (std::size_t i = 1; i < observations.size(); ++i) {
    if (observations[i].level > lowest + noise) {
      start = i;
      lowest = observations[i].level;
    } else {
      lowest = std::min<int>(lowest, observations[i].level);
    }
  }
  return start;
}

}  // namespace

std::optional<std::uint64_t> estimate_empty_time(std::span<const LevelObservation> observations) {
  constexpr std::size_t kMinObservations = 3;
  constexpr std::uint64_t kMinSpan = 6 * 3600;
  if (observations.empty()) return std::nullopt;

  const int noise = reading_noise(observations);
  const auto run = observations.subspan(discharge_start(observations, noise));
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
