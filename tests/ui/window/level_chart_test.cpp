#include "ui/window/level_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

TEST(LevelChart, ScaleAtTheSideAndDayMarksThatNeverCrowdEachOther) {
  // 280 x 100 points from (100, 20) over a week: a day is 40 points. Texts are 6 points a byte
  // and 10 high, 4 from the plot and 12 apart at the least.
  const std::uint64_t to = 1'000'000;
  const std::uint64_t from = to - 7 * 86400;
  const auto width = [](std::string_view text) { return 6.0f * static_cast<float>(text.size()); };
  const auto place = [&](std::vector<std::string> days) {
    return level_chart_labels({100, 20}, {380, 120}, from, to, days, width, 10, 4, 12);
  };
  const std::vector<ChartLabel> scale = {
      {"100%", {72, 15}}, {"50%", {78, 65}}, {"0%", {84, 115}}};
  const struct {
    std::vector<std::string> days;  // newest first
    std::vector<ChartLabel> expected_days;
  } cases[] = {
      // Short texts: every day, the newest at the right edge, the oldest at the left one.
      {{"now", "1d", "2d", "3d", "4d", "5d", "6d", "7d"},
       {{"now", {362, 124}}, {"1d", {334, 124}}, {"2d", {294, 124}}, {"3d", {254, 124}},
        {"4d", {214, 124}}, {"5d", {174, 124}}, {"6d", {134, 124}}, {"7d", {100, 124}}}},
      // Long ones: every other day, the newest always.
      {{"just now", "1 d ago", "2 d ago", "3 d ago", "4 d ago", "5 d ago", "6 d ago", "7 d ago"},
       {{"just now", {332, 124}}, {"3 d ago", {239, 124}}, {"5 d ago", {159, 124}},
        {"7 d ago", {100, 124}}}},
      // Texts for days past the chart's left edge are not used.
      {{"now", "1d", "2d", "3d", "4d", "5d", "6d", "7d", "8d", "9d"},
       {{"now", {362, 124}}, {"1d", {334, 124}}, {"2d", {294, 124}}, {"3d", {254, 124}},
        {"4d", {214, 124}}, {"5d", {174, 124}}, {"6d", {134, 124}}, {"7d", {100, 124}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days.front());
    std::vector<ChartLabel> expected = scale;
    expected.insert(expected.end(), c.expected_days.begin(), c.expected_days.end());
    const std::vector<ChartLabel> labels = place(c.days);
    ASSERT_EQ(labels.size(), expected.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
      EXPECT_EQ(labels[i].text, expected[i].text);
      EXPECT_NEAR(labels[i].position.x, expected[i].position.x, 0.01) << labels[i].text;
      EXPECT_NEAR(labels[i].position.y, expected[i].position.y, 0.01) << labels[i].text;
    }
  }
}

}  // namespace
}  // namespace quorrel::ui
