#include "core/history/time_left.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

#include "core/text/messages.h"

namespace quorrel {
namespace {

constexpr std::uint64_t kStart = 1'767'225'600;
constexpr double kHour = 3600;

// Observations at hours after kStart.
std::vector<LevelObservation> curve(std::initializer_list<std::pair<double, int>> points) {
  std::vector<LevelObservation> out;
  for (const auto& [hours, level] : points) {
    out.push_back({kStart + static_cast<std::uint64_t>(std::llround(hours * kHour)),
                   static_cast<std::uint8_t>(level)});
  }
  return out;
}

std::vector<LevelObservation> hourly(double from_hour, int from_level, double per_hour, int hours) {
  std::vector<LevelObservation> out;
  for (int h = 0; h <= hours; ++h) {
    out.push_back({kStart + static_cast<std::uint64_t>((from_hour + h) * kHour),
                   static_cast<std::uint8_t>(std::lround(from_level + per_hour * h))});
  }
  return out;
}

std::vector<LevelObservation> join(std::vector<LevelObservation> a,
                                   const std::vector<LevelObservation>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Case {
  const char* name;
  std::vector<LevelObservation> observations;
  std::optional<double> empty_hours;  // after kStart
  double tolerance_hours;
};

void expect_estimates(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const std::optional<std::uint64_t> empty = estimate_empty_time(c.observations);
    EXPECT_EQ(empty.has_value(), c.empty_hours.has_value()) << c.name;
    if (!empty || !c.empty_hours) continue;
    EXPECT_NEAR((static_cast<double>(*empty) - kStart) / kHour, *c.empty_hours, c.tolerance_hours)
        << c.name;
    EXPECT_GE(*empty, c.observations.back().time) << c.name;
  }
}

TEST(EstimateEmptyTime, SyntheticCurves) {
  const Case cases[] = {
      {"steady drain", hourly(0, 100, -2, 10), 50, 0.001},
      // 1.5 %/h read at uneven times, rounded and in uneven steps: empty at 60 h.
      {"drain with noise",
       curve({{0, 90}, {0.7, 89}, {1.5, 88}, {2.1, 87}, {3.2, 85}, {4.0, 84}, {4.4, 83},
              {5.5, 82}, {6.3, 80}, {7.0, 79}, {8.2, 78}, {8.6, 77}, {9.9, 75}, {10.5, 74},
              {12.0, 72}}),
       60, 2},
      // Only the run after the charge counts: 95 % at 17 h, falling 1 %/h.
      {"charge in the middle",
       join(join(hourly(0, 80, -2, 15), curve({{16, 70}})), hourly(17, 95, -1, 10)), 112, 0.001},
      // A level that holds does not end the run: the plateau belongs to it.
      {"plateau then drain",
       curve({{0, 100}, {1, 100}, {2, 100}, {3, 100}, {4, 98}, {5, 96}, {6, 94}}), 3 + 688.0 / 7,
       0.001},
      {"three points over exactly six hours", curve({{0, 60}, {3, 59}, {6, 57}}), 120 + 1.0 / 3,
       0.001},
      {"too few points", curve({{0, 100}, {10, 90}}), std::nullopt, 0},
      {"too short a span", curve({{0, 100}, {2, 99}, {4, 98}, {6 - 1 / kHour, 97}}), std::nullopt,
       0},
      {"flat line", hourly(0, 50, 0, 12), std::nullopt, 0},
      {"rising line", hourly(0, 20, 5, 12), std::nullopt, 0},
      {"drain ending in a rise", join(hourly(0, 100, -2, 10), curve({{11, 81}})), std::nullopt, 0},
      {"nothing", {}, std::nullopt, 0},
  };
  expect_estimates(cases);
}

// Readings that bounce by a point, 0.65 %/h down: 74 after 73 is a bounce, not a charge.
const std::vector<LevelObservation> kJittery =
    curve({{0, 80}, {1, 79}, {2, 80}, {3, 78}, {4, 77}, {5, 78}, {6, 76}, {7, 75}, {8, 76},
           {9, 74}, {10, 73}, {11, 74}, {12, 72}});

// A full charge at 6 h, then a clean gauge falling a point an hour.
const std::vector<LevelObservation> kCleanAfterCharge =
    join(join(hourly(0, 60, -2, 5), curve({{5.5, 70}, {6, 85}, {6.5, 100}})),
         hourly(7, 99, -1, 8));

TEST(EstimateEmptyTime, BouncingReadingsChargesAndTheChargersHold) {
  const Case cases[] = {
      {"readings jittering a point keep the line over the run", kJittery, 123.695, 0.01},
      {"a rise beyond the bounce restarts the run at once", join(kJittery, curve({{13, 74}})),
       std::nullopt, 0},
      {"a rise a point at a time is a charge too",
       join(kJittery, curve({{13, 73}, {14, 74}})), std::nullopt, 0},
      {"on a clean gauge one point up is a charge, a charge's peak no bounce",
       join(kCleanAfterCharge, curve({{16, 92}})), std::nullopt, 0},
      // Jittering, topped up 76 -> 80 in half an hour: only the line since the top-up counts.
      {"a small top-up restarts the run",
       curve({{0, 80}, {1, 79}, {2, 80}, {3, 78}, {4, 77}, {5, 78}, {6, 76}, {6.25, 78},
              {6.5, 80}, {7, 80}, {8, 79}, {9, 80}, {10, 78}, {11, 77}, {12, 78}, {13, 76}}),
       146.166, 0.01},
      // 10 % steps bouncing at an edge: 1.59 %/h through all of them.
      {"a gauge bouncing between two steps",
       curve({{0, 60}, {1, 60}, {2, 50}, {3, 60}, {4, 50}, {5, 60}, {6, 50}, {7, 50}, {8, 50},
              {9, 40}, {10, 50}, {11, 40}, {12, 40}}),
       37.862, 0.01},
      // Charged to 100 % at 6 h, left on the charger until 10 h, then 2 %/h for six hours.
      {"the charger's hold at 100 % is no drain",
       join(join(hourly(0, 50, -2, 5), curve({{5.5, 75}, {6, 100}})),
            curve({{7, 100}, {8, 100}, {9, 100}, {10, 100}, {11, 98}, {12, 96}, {13, 94},
                   {14, 92}, {15, 90}, {16, 88}})),
       60, 0.001},
      // The line meets 0 % at 13.2 h, before the last reading: at 10 % since 7 h the device is
      // not draining now, and its 10 % last at the run's 6.43 %/h from 14 h.
      {"a level held since the fall", curve({{0, 100}, {7, 10}, {14, 10}}), 14 + 14.0 / 9,
       0.001},
      // Each 10 % step shows for two hours while the battery drains 5 %/h: no level held.
      {"a gauge in coarse steps, each held a while",
       curve({{0, 100}, {1, 100}, {2, 90}, {3, 90}, {4, 80}, {5, 80}, {6, 70}, {7, 70}}), 21.35,
       0.01},
      // Away for a day: the level it comes back with says nothing about draining now.
      {"back after a day away at the same level", join(hourly(0, 100, -2, 8), curve({{30, 84}})),
       205.031, 0.01},
      {"a line that meets 0 % before the last reading", curve({{0, 100}, {6, 5}, {7, 4}}), 7,
       0.001},
  };
  expect_estimates(cases);
}

// Observations at seconds after kStart.
std::vector<LevelObservation> at_seconds(
    std::initializer_list<std::pair<std::uint64_t, int>> points) {
  std::vector<LevelObservation> out;
  for (const auto& [seconds, level] : points) {
    out.push_back({kStart + seconds, static_cast<std::uint8_t>(level)});
  }
  return out;
}

TEST(EstimateEmptyTime, TheRuleOnReadingsAndSpanHoldsForTheLineThatIsFitted) {
  const Case cases[] = {
      // Off the charger after six hours at 100 %: the run spans six hours, but its line would
      // rest on the last two readings alone.
      {"taken off the charger a minute ago",
       at_seconds({{0, 50}, {1'000, 100}, {22'600, 100}, {22'660, 99}}), std::nullopt, 0},
      {"taken off the charger a second ago",
       at_seconds({{0, 50}, {1'000, 100}, {22'600, 100}, {22'601, 99}}), std::nullopt, 0},
      // Three readings after the hold, but an hour of them.
      {"off the charger for an hour",
       at_seconds({{0, 50}, {1'000, 100}, {22'600, 100}, {24'400, 99}, {26'200, 98}}),
       std::nullopt, 0},
      // The same readings over six hours from the last 100 % on: 1 %/h from 22,600 s.
      {"off the charger for six hours",
       at_seconds({{0, 50}, {1'000, 100}, {22'600, 100}, {33'400, 97}, {44'200, 94}}),
       (22'600 + 100 * 3'600) / kHour, 0.001},
      {"off the charger a second short of six hours",
       at_seconds({{0, 50}, {1'000, 100}, {22'600, 100}, {33'400, 97}, {44'199, 94}}),
       std::nullopt, 0},
  };
  expect_estimates(cases);
}

TEST(EstimateEmptyTime, EdgesOfTheBounceTheStepAndTheTimeAway) {
  const Case cases[] = {
      // 81 after two readings of 80 is a bounce of the gauge: the line runs through all ten
      // readings (0.88 %/h), not from 81 at 2 h as after a charge.
      {"a bounce right after two equal readings",
       curve({{0, 80}, {1, 80}, {2, 81}, {3, 79}, {4, 78}, {5, 77}, {6, 76}, {7, 75}, {8, 74},
              {9, 73}}),
       92.4621, 0.001},
      // Falling in 7 % steps at 6.29 %/h: 1.2 h at 58 % is longer than a step takes, so the
      // level is held and lasts from 7.2 h at that pace; 0.9 h (5.8 % at 6.48 %/h) is not, and
      // the line says when.
      {"held longer than the run's smallest fall takes",
       curve({{0, 100}, {1, 93}, {2, 86}, {3, 79}, {4, 72}, {5, 65}, {6, 58}, {7.2, 58}}),
       7.2 + 58 / 6.289283, 0.001},
      {"held for less than the run's smallest fall takes",
       curve({{0, 100}, {1, 93}, {2, 86}, {3, 79}, {4, 72}, {5, 65}, {6, 58}, {6.9, 58}}),
       15.2746, 0.001},
      // Falling 12 % an hour, a step counts as at most 10 %: an hour at 28 % is a hold.
      {"a fall beyond 10 % is a step of 10 %",
       curve({{0, 100}, {1, 88}, {2, 76}, {3, 64}, {4, 52}, {5, 40}, {6, 28}, {7, 28}}),
       7 + 28 / 11.0, 0.001},
      // Exactly half a day without a reading at the same level still counts as held: 84 % lasts
      // from 20 h at the run's 0.81 %/h. A second more and the device was away: the line.
      {"a gap of exactly 12 h", join(hourly(0, 100, -2, 8), curve({{20, 84}})),
       20 + 84 / 0.809917, 0.001},
      {"a gap a second past 12 h", join(hourly(0, 100, -2, 8), curve({{20 + 1 / kHour, 84}})),
       118.2063, 0.001},
  };
  expect_estimates(cases);
}

TEST(TimeLeftText, HoursBelowTwoDaysThenDaysInTheLanguagesPluralForms) {
  const std::uint64_t h = 3600;
  const std::uint64_t d = 86400;
  const std::tuple<Language, std::uint64_t, const char*> cases[] = {
      {Language::En, 5 * h, "about 5 h left"},
      {Language::En, 20 * 60, "about 1 h left"},
      {Language::En, 47 * h + 1799, "about 47 h left"},
      {Language::En, 47 * h + 1800, "about 2 days left"},
      {Language::En, 3 * d + 11 * h, "about 3 days left"},
      {Language::De, 3 * d, "noch etwa 3 Tage"},
      {Language::Fr, 2 * d, "il reste environ 2 jours"},
      {Language::Es, 1 * h, "queda aproximadamente 1 h"},
      {Language::Ru, 1 * h, "остался примерно 1 ч"},
      {Language::Ru, 21 * d, "остался примерно 21 день"},
      {Language::Ru, 22 * d, "осталось примерно 22 дня"},
      {Language::Ru, 11 * d, "осталось примерно 11 дней"},
      {Language::Ru, 25 * d, "осталось примерно 25 дней"},
      {Language::Pl, 2 * d, "zostało około 2 dni"},
      {Language::Pl, 3 * h, "zostało około 3 godz."},
      {Language::Tr, 4 * d, "yaklaşık 4 gün kaldı"},
      {Language::Ja, 3 * d, "残り約3日"},
  };
  for (const auto& [language, left, expected] : cases) {
    EXPECT_EQ(time_left_text(language, kStart + left, kStart), expected) << expected;
  }
  EXPECT_EQ(time_left_text(Language::En, kStart, kStart), std::nullopt);
  EXPECT_EQ(time_left_text(Language::En, kStart - 1, kStart), std::nullopt);
}

TEST(PluralCategory, SlavicEndingsAndTheOthers) {
  using enum PluralCategory;
  const std::vector<std::pair<std::uint64_t, PluralCategory>> russian = {
      {0, many}, {1, one},   {2, few},  {4, few},  {5, many},  {11, many},  {12, many},
      {14, many}, {21, one}, {22, few}, {25, many}, {101, one}, {111, many}, {122, few}};
  for (const auto& [n, category] : russian) {
    EXPECT_EQ(plural_category(Language::Ru, n), category) << "ru " << n;
  }
  const std::vector<std::pair<std::uint64_t, PluralCategory>> polish = {
      {0, many}, {1, one}, {2, few}, {5, many}, {12, many}, {21, many}, {22, few}, {112, many}};
  for (const auto& [n, category] : polish) {
    EXPECT_EQ(plural_category(Language::Pl, n), category) << "pl " << n;
  }
  EXPECT_EQ(plural_category(Language::En, 0), other);
  EXPECT_EQ(plural_category(Language::En, 1), one);
  EXPECT_EQ(plural_category(Language::Fr, 0), one);
  EXPECT_EQ(plural_category(Language::Fr, 2), other);
  EXPECT_EQ(plural_category(Language::Ja, 1), other);
}

}  // namespace
}  // namespace quorrel
