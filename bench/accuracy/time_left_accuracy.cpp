// How well the time-left estimate does: simulated devices are polled every minute for eight
// weeks and logged by the real LevelLog rule (a line per change, at least hourly while
// connected); every hour of a discharge, the estimate from the last seven days of the log is
// compared with when the simulated battery really reaches 0 %. Prints one row per device model:
// how many checkpoints had an estimate, its median and 90th-percentile error relative to the true
// time left, how many estimates lay in the past, and how far a charge (from the reading when it
// was plugged in) rose at most before the estimate of the run before it went. Fixed seeds: every
// run prints the same table.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "core/history/time_left.h"

namespace quorrel {
namespace {

constexpr std::uint64_t kStart = 1'767'225'600;  // a Thursday, 00:00 UTC
constexpr std::uint64_t kMinute = 60;
constexpr std::uint64_t kHour = 3600;
constexpr std::uint64_t kDay = 86400;

struct Model {
  const char* name;
  // Charge used per hour (0 to 1 scale) at a time of day and weekday.
  std::function<double(std::uint64_t)> drain_per_hour;
  std::function<bool(std::uint64_t)> connected;
  int step;            // the device reports levels in steps of this many percent
  bool voltage_curve;  // percent from voltage: fast at both ends, slow in the middle
  double jitter;       // up and down noise of the reading, percent
  double recharge_at;  // the user charges when the charge falls below this
  // Also on the charger at these times (a top-up, a nightly stand), whatever the charge.
  std::function<bool(std::uint64_t)> plugged = nullptr;
  double hold_hours = 0;  // left on the charger this long after a recharge, held at 100 %
};

double hour_of_day(std::uint64_t t) { return double(t % kDay) / kHour; }
bool weekday(std::uint64_t t) { return (t / kDay + 3) % 7 < 5; }  // kStart is a Thursday

double percent_of(const Model& m, double charge) {
  if (!m.voltage_curve) return 100 * charge;
  const double s = charge - 0.5;
  return 100 * (0.5 + 0.6 * s + 1.6 * s * s * s);
}

std::uint8_t reading(const Model& m, double charge, std::mt19937& random) {
  double percent = percent_of(m, charge);
  if (m.jitter > 0) percent += std::uniform_real_distribution<double>(-m.jitter, m.jitter)(random);
  percent = std::clamp(percent, 0.0, 100.0);
  return static_cast<std::uint8_t>(std::floor(percent / m.step) * m.step);
}

// When the charge reaches 0 from `charge` at `t` if nobody charges it.
std::uint64_t true_empty(const Model& m, double charge, std::uint64_t t) {
  for (; charge > 0; t += kMinute) charge -= m.drain_per_hour(t) / 60;
  return t;
}

struct Result {
  int checkpoints = 0;
  int past = 0;                // estimates not after the checkpoint: the window shows none
  int kept_rise = 0;           // most points a charge rose while the old run still estimated
  std::vector<double> errors;  // |estimated - true| / true time left
};

Result evaluate(const Model& m) {
  std::mt19937 random(7);
  std::vector<LevelObservation> log;
  double charge = 1.0;
  bool charging = false;
  bool recharging = false;
  std::uint64_t hold_until = 0;
  std::optional<LevelObservation> last;
  // The reading when the charger was plugged in, while the estimate from before is still given.
  constexpr int kUnplugged = -1;
  constexpr int kEstimateGone = -2;
  int plugged_in_at = kUnplugged;
  Result result;
  const auto estimate_at = [&log](std::uint64_t t) {
    const auto week = std::lower_bound(log.begin(), log.end(), t - 7 * kDay,
                                       [](const LevelObservation& o, std::uint64_t since) {
                                         return o.time < since;
                                       });
    return estimate_empty_time(std::span<const LevelObservation>(&*week, log.end() - week));
  };
  for (std::uint64_t t = kStart; t < kStart + 56 * kDay; t += kMinute) {
    if (charging) {
      charge = std::min(1.0, charge + 0.5 / 60);  // two hours from empty to full
      if (recharging && charge >= 1.0) {
        recharging = false;
        hold_until = t + static_cast<std::uint64_t>(m.hold_hours * kHour);
      }
    } else {
      charge = std::max(0.0, charge - m.drain_per_hour(t) / 60);
      recharging = charge < m.recharge_at;
    }
    charging = recharging || t < hold_until || (m.plugged && m.plugged(t));
    if (!m.connected(t) && !charging) continue;
    const std::uint8_t level = reading(m, charge, random);
    if (!last || last->level != level || t - last->time > kHour) {
      last = LevelObservation{t, level};
      log.push_back(*last);
    }
    if (t < kStart + 7 * kDay) continue;
    // At every poll of a charge, until the estimate of the run before it goes.
    if (!charging) {
      plugged_in_at = kUnplugged;
    } else if (plugged_in_at != kEstimateGone) {
      if (!estimate_at(t)) {
        plugged_in_at = kEstimateGone;
      } else if (plugged_in_at == kUnplugged) {
        plugged_in_at = level;
      } else {
        result.kept_rise = std::max(result.kept_rise, level - plugged_in_at);
      }
    }
    // Hourly checkpoints while the battery runs down.
    if (t % kHour != 0 || charging) continue;
    ++result.checkpoints;
    const auto estimate = estimate_at(t);
    if (!estimate) continue;
    if (*estimate <= t) ++result.past;
    const double truth = double(true_empty(m, charge, t) - t);
    result.errors.push_back(std::abs(double(*estimate) - double(t) - truth) / truth);
  }
  return result;
}

double quantile(std::vector<double> values, double q) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * double(values.size() - 1))];
}

}  // namespace
}  // namespace quorrel

int main() {
  using namespace quorrel;
  const auto always = [](std::uint64_t) { return true; };
  const auto office_mouse = [](std::uint64_t t) {
    return weekday(t) && hour_of_day(t) >= 9 && hour_of_day(t) < 17 ? 0.006 : 0.0002;
  };
  const auto earbuds = [](std::uint64_t t) {
    return hour_of_day(t) >= 8 && hour_of_day(t) < 20 ? 0.035 : 0.002;
  };
  // Five minutes on the cable at noon on weekdays: about 4 %.
  const auto noon_top_up = [](std::uint64_t t) {
    return weekday(t) && t % kDay >= 12 * kHour && t % kDay < 12 * kHour + 5 * kMinute;
  };
  const Model models[] = {
      {"keyboard, steady 1 % a day", [](std::uint64_t) { return 0.01 / 24; }, always, 1, false, 0,
       0.05},
      {"mouse, used 9-17 on weekdays", office_mouse, always, 1, false, 0, 0.05},
      {"headset, 10 % steps, on 3 h each evening",
       [](std::uint64_t t) { return hour_of_day(t) >= 19 && hour_of_day(t) < 22 ? 0.05 : 0.001; },
       [](std::uint64_t t) { return hour_of_day(t) >= 19 && hour_of_day(t) < 22; }, 10, false, 0,
       0.1},
      {"earbuds, voltage curve, all day", earbuds, always, 1, true, 0, 0.1},
      {"controller, 5 % steps, 2 h a night",
       [](std::uint64_t t) { return hour_of_day(t) >= 20 && hour_of_day(t) < 22 ? 0.08 : 0.0; },
       [](std::uint64_t t) { return hour_of_day(t) >= 20 && hour_of_day(t) < 22; }, 5, false, 0,
       0.2},
      {"mouse as above, readings jitter +-1 %", office_mouse, always, 1, false, 1.0, 0.05},
      {"mouse as above, readings jitter +-2 %", office_mouse, always, 1, false, 2.0, 0.05},
      {"mouse, 5 % steps bouncing at each edge", office_mouse, always, 5, false, 1.0, 0.05},
      {"earbuds, 10 % steps bouncing at each edge", earbuds, always, 10, false, 1.0, 0.1},
      {"mouse, topped up at noon on weekdays", office_mouse, always, 1, false, 0, 0.05,
       noon_top_up},
      {"mouse, jitter +-1 %, topped up at noon", office_mouse, always, 1, false, 1.0, 0.05,
       noon_top_up},
      {"mouse, left on the charger 12 h at 100 %", office_mouse, always, 1, false, 0, 0.2,
       nullptr, 12},
      {"headset, on its stand at 100 % 0-7 h nightly",
       [](std::uint64_t t) { return hour_of_day(t) >= 9 && hour_of_day(t) < 18 ? 0.02 : 0.001; },
       always, 1, false, 0, 0.05, [](std::uint64_t t) { return hour_of_day(t) < 7; }},
  };
  std::printf("%-46s %11s %8s %8s %8s %8s %6s\n", "model", "checkpoints", "covered", "median",
              "p90", "past", "kept");
  for (const Model& m : models) {
    const Result r = evaluate(m);
    const double checkpoints = std::max(r.checkpoints, 1);
    std::printf("%-46s %11d %7.0f%% %7.0f%% %7.0f%% %7.1f%% %+5d\n", m.name, r.checkpoints,
                100.0 * double(r.errors.size()) / checkpoints, 100 * quantile(r.errors, 0.5),
                100 * quantile(r.errors, 0.9), 100.0 * r.past / checkpoints, r.kept_rise);
  }
}
