#include "ui/window/level_chart.h"

#include <gtest/gtest.h>

namespace quorrel::ui {
namespace {

TEST(LevelChart, StepsInTheRectangleBrokenAtGapsOfMoreThanTwoHours) {
  // 100 x 100 points from (10, 20); ten hours across, so 360 s a point.
  const std::uint64_t from = 1000;
  const std::uint64_t to = from + 36000;
  const std::vector<LevelObservation> observations = {
      {from, 100},
      {from + 3600, 50},
      {from + 3600 + 7200, 0},            // two hours on: still one line
      {from + 3600 + 7200 + 7201, 150},   // longer: a new one, above 100 % drawn at the top
      {to + 5000, 10},                    // past the end: at the right edge
  };
  const auto lines = level_chart_lines(observations, from, to, {10, 20}, {110, 120});
  const std::vector<std::vector<ImVec2>> expected = {
      {{10, 20}, {20, 20}, {20, 70}, {40, 70}, {40, 120}},
      {{10 + 18001.0f / 360, 20}},
      {{110, 110}},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    ASSERT_EQ(lines[i].size(), expected[i].size()) << "line " << i;
    for (std::size_t j = 0; j < lines[i].size(); ++j) {
      EXPECT_NEAR(lines[i][j].x, expected[i][j].x, 0.01) << "line " << i << " point " << j;
      EXPECT_NEAR(lines[i][j].y, expected[i][j].y, 0.01) << "line " << i << " point " << j;
    }
  }
}

}  // namespace
}  // namespace quorrel::ui
