#include <gtest/gtest.h>

#include <cmath>
#include <map>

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
  // The tooltip's texts in one colour: the time left in the text colour, the chart's scale muted.
  std::vector<DrawnText> tooltip_texts(ImU32 colour) const {
    std::vector<DrawnText> found;
    for (const DrawnText& text : ui.texts()) {
      if (text.colour == colour && text.in_tooltip) found.push_back(text);
    }
    return found;
  }
  std::optional<std::string> time_left() const {
    const auto texts = tooltip_texts(palette_for(theme).text);
    if (texts.empty()) return std::nullopt;
    std::string joined;
    for (const DrawnText& text : texts) joined += (joined.empty() ? "" : " ") + text.text;
    return joined;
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
    EXPECT_EQ(time_left(), "about 40 h left");
    EXPECT_TRUE(ui.tooltip_drew(palette.good));    // the level
    EXPECT_TRUE(ui.tooltip_drew(palette.danger));  // the threshold
    EXPECT_TRUE(ui.tooltip_drew(palette.track));   // the guides
    EXPECT_TRUE(ui.tooltip_drew(palette.card));    // the fill
    EXPECT_EQ(ui.text("about 40 h left")->colour, palette.text);

    hover_bar("50%", palette.good);
    EXPECT_EQ(time_left(), "about 3 days left");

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
  EXPECT_EQ(time_left(), std::nullopt);  // only the chart's scale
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
    EXPECT_EQ(time_left(), c.hours);
    hover_bar("50%", palette_for(theme).good);
    EXPECT_EQ(time_left(), c.days);
  }
}

TEST_F(LevelTooltip, TheChartShowsItsScaleAndTheLatestReadingInTheWindowsLanguageAndBothLooks) {
  for (const Language language : {Language::En, Language::De}) {
    for (const Theme look : {Theme::light, Theme::dark}) {
      SCOPED_TRACE(std::string(language_display_name(language)) +
                   (look == Theme::light ? " light" : " dark"));
      theme = look;
      state.language = language;
      state.messages = &messages_for(language);
      const Palette& palette = palette_for(look);
      hover_bar("40%", palette.good);
      ASSERT_TRUE(ui.tooltip_rect());

      std::map<std::string, DrawnText> scale;
      for (const DrawnText& text : tooltip_texts(palette.text_muted)) {
        EXPECT_EQ(text.font, ui.fonts().small) << text.text;
        scale.emplace(text.text, text);
      }
      for (const char* level : {"100%", "50%", "0%"}) ASSERT_TRUE(scale.count(level)) << level;
      const std::string now_text = relative_time(*state.messages, 0);
      ASSERT_TRUE(scale.count(now_text));
      int days = 0;
      for (std::uint64_t back = 1; back <= 7; ++back) {
        days += static_cast<int>(scale.count(relative_time(*state.messages, back * 86400)));
      }
      EXPECT_GE(days, 2);
      EXPECT_EQ(scale.size(), 4u + static_cast<std::size_t>(days));  // nothing else

      // The percentages stand left of the plot, top to bottom, and the days below it.
      const DrawnText& top = scale.at("100%");
      const DrawnText& bottom = scale.at("0%");
      const DrawnText& now_label = scale.at(now_text);
      EXPECT_LT(top.position.y, scale.at("50%").position.y);
      EXPECT_LT(scale.at("50%").position.y, bottom.position.y);
      EXPECT_GT(now_label.position.y, bottom.position.y);
      EXPECT_GT(now_label.position.x, top.right);

      // The latest reading, 40 % now, as a dot across the plot's right edge, where the line
      // of the levels ends.
      const float plot_top = top.position.y + 4;
      const float plot_bottom = bottom.position.y + 4;
      const ImVec2 latest(now_label.right, plot_top + 0.6f * (plot_bottom - plot_top));
      const auto dot = ui.drawn_bounds(
          ImRect({latest.x - 4, latest.y - 8}, {latest.x + 4, latest.y + 8}), palette.good);
      ASSERT_TRUE(dot);
      EXPECT_GE(dot->GetWidth(), 6.0f);
    }
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
