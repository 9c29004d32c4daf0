#include "core/history/time_left.h"

#include <algorithm>
#include <cmath>

#include "core/history/level_line.h"
#include "core/text/messages.h"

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

// Whether the run ends on a level held for longer than its falling `pace` (percent per second)
// needs to drop one reporting step beyond the noise. The step is the run's smallest fall, at
// most 10 %: a gauge in coarse steps holds each one for a while as it drains. A stretch with no
// reading for half a day (the device was away) says nothing about now.
bool holds_level(std::span<const LevelObservation> run, int noise, double pace) {
  constexpr std::uint64_t kAway = 12 * 3600;
  int step = 10;
  for (std::size_t i = 1; i < run.size(); ++i) {
    if (run[i].level < run[i - 1].level) step = std::min(step, run[i - 1].level - run[i].level);
  }
  const LevelObservation& last = run.back();
  std::size_t held = run.size() - 1;
  while (held > 0 && run[held - 1].level <= last.level + noise &&
         run[held].time - run[held - 1].time <= kAway) {
    --held;
  }
  return static_cast<double>(last.time - run[held].time) * pace > noise + step;
}

}  // namespace

std::optional<std::uint64_t> estimate_empty_time(std::span<const LevelObservation> observations) {
  constexpr std::size_t kMinObservations = 3;
  constexpr std::uint64_t kMinSpan = 6 * 3600;
  if (observations.empty()) return std::nullopt;

  const int noise = reading_noise(observations);
  const auto whole = observations.subspan(discharge_start(observations, noise));
  // After a charge, 100 % held for hours is the charger keeping the battery full, not a battery
  // that drains slowly: the line starts where the level leaves 100 %.
  std::size_t unplugged = 0;
  if (whole.data() != observations.data()) {
    while (unplugged + 2 < whole.size() && whole[unplugged].level == kFull &&
           whole[unplugged + 1].level == kFull) {
      ++unplugged;
    }
  }
  // The rule holds for the readings the line rests on: a device just off the charger after a
  // night on it has a long run, but two of its readings tell nothing yet.
  const auto run = whole.subspan(unplugged);
  if (run.size() < kMinObservations || run.back().time < run.front().time ||
      run.back().time - run.front().time < kMinSpan) {
    return std::nullopt;
  }
  const std::uint64_t first = run.front().time;
  const std::optional<LevelLine> line = fit_level_line(run);
  if (!line) return std::nullopt;
  const double slope = line->slope;
  const double mean_x = line->mean_time;
  const double mean_y = line->mean_level;
  if (!(slope < 0)) return std::nullopt;

  // A device that has held its level for longer than the line needs to fall a step (and its
  // noise) is not draining now: what it has left lasts from its last reading at the run's pace.
  // Otherwise the line says when, but never before the last reading.
  const LevelObservation& last = run.back();
  const double at_last = static_cast<double>(last.time - first);
  const double empty = holds_level(run, noise, -slope) ? at_last + last.level / -slope
                                                       : std::max(mean_x - mean_y / slope, at_last);
  // A line that barely falls meets 0 % millions of years away, beyond what the arithmetic
  // below can hold: that is no estimate either.
  constexpr double kFarthest = 1e15;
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
