#include <gtest/gtest.h>

#include <cmath>

#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

constexpr std::uint64_t kHour = 3600;

class LevelTooltip : public WindowTest {
 protected:
  LevelTooltip() {
    snapshot.devices = {
        device("a", "Mouse", DeviceKind::mouse, true, BatteryState::make_level(40)),
        device("b", "Phones", DeviceKind::headphones, true, BatteryState::make_level(50)),
    };
    levels["a"] = drain(100, 40, 60);  // a point an hour: 40 hours left
    levels["b"] = drain(75, 50, 36);   // 25 points in 36 hours: 72 hours left
  }

  // Hourly levels falling evenly over the hours up to now.
  std::vector<LevelObservation> drain(int from, int to, std::uint64_t hours) const {
    std::vector<LevelObservation> observations;
    for (std::uint64_t h = 0; h <= hours; ++h) {
      const double level = from - (from - to) * static_cast<double>(h) / static_cast<double>(hours);
      observations.push_back(
          {now - (hours - h) * kHour, static_cast<std::uint8_t>(std::lround(level))});
    }
    return observations;
  }

  // Hovers the bar of the card that shows this level text: the bar's fill at the card's left,
  // below the level text.
  void hover_bar(const std::string& level_text, ImU32 bar_colour) {
    frame();
    const auto level = ui.exact_text(level_text);
    ASSERT_TRUE(level) << level_text;
    const auto bar =
        ui.drawn_bounds(ImRect({0, level->position.y}, {100, level->position.y + 60}), bar_colour);
    ASSERT_TRUE(bar) << "no bar under " << level_text;
    hover({bar->Min.x + 4, bar->Min.y + 4});
  }
};

TEST_F(LevelTooltip, HoveringTheBarShowsThatDevicesChartAndTimeLeftInEitherLook) {
  frame();
  EXPECT_EQ(host.count("want_level_history"), 0);  // the log is read for a hover only
  for (const Theme look : {Theme::light, Theme::dark}) {
    SCOPED_TRACE(look == Theme::light ? "light" : "dark");
    theme = look;
    const Palette& palette = palette_for(look);
    hover_bar("40%", palette.good);
    EXPECT_GT(host.count("want_level_history"), 0);
    ASSERT_TRUE(ui.tooltip_rect());
    EXPECT_EQ(ui.tooltip(), "about 40 h left");
    EXPECT_TRUE(ui.tooltip_drew(palette.good));    // the level
    EXPECT_TRUE(ui.tooltip_drew(palette.danger));  // the threshold
    EXPECT_TRUE(ui.tooltip_drew(palette.track));   // the guides
    EXPECT_TRUE(ui.tooltip_drew(palette.card));    // the fill
    EXPECT_EQ(ui.text("about 40 h left")->colour, palette.text);

    hover_bar("50%", palette.good);
    EXPECT_EQ(ui.tooltip(), "about 3 days left");

    hover(ui.exact_text("Mouse")->position);  // the card, away from the bar
    EXPECT_FALSE(ui.tooltip_rect());
  }
}

TEST_F(LevelTooltip, NothingWithoutLoggedLevelsAndNoEstimateForADeviceAway) {
  const Palette& palette = palette_for(theme);
  levels.erase("a");
  levels["b"].clear();
  snapshot.devices.push_back(
      device("c", "Pad", DeviceKind::gamepad, false, BatteryState::unreadable(), 35, now - 95));
  levels["c"] = drain(75, 35, 36);

  hover_bar("40%", palette.good);
  EXPECT_FALSE(ui.tooltip_rect());
  hover_bar("50%", palette.good);
  EXPECT_FALSE(ui.tooltip_rect());

  // Last seen: the chart, muted as its bar, and no time left.
  hover_bar("35%", palette.text_muted);
  ASSERT_TRUE(ui.tooltip_rect());
  EXPECT_TRUE(ui.tooltip_drew(palette.text_muted));
  EXPECT_FALSE(ui.tooltip_drew(palette.good));
  EXPECT_EQ(ui.tooltip(), std::nullopt);  // no text in it
}

TEST_F(LevelTooltip, TimeLeftIsInTheWindowsLanguage) {
  const struct {
    Language language;
    const char* hours;
    const char* days;
  } cases[] = {
      {Language::De, "noch etwa 40 Std.", "noch etwa 3 Tage"},
      {Language::Fr, "il reste environ 40 h", "il reste environ 3 jours"},
  };
  for (const auto& c : cases) {
    state.language = c.language;
    state.messages = &messages_for(c.language);
    hover_bar("40%", palette_for(theme).good);
    EXPECT_EQ(ui.tooltip(), c.hours);
    hover_bar("50%", palette_for(theme).good);
    EXPECT_EQ(ui.tooltip(), c.days);
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
