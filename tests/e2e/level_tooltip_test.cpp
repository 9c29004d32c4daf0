// The tooltip of a level bar in quorrel.exe, hovered through the system's input queue: the chart
// of the logged levels, read afresh after the window was hidden and shown.
#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/history/level_csv.h"
#include "e2e/quorrel_fixture.h"
#include "e2e/screen.h"
#include "win/tray/tray_messages.h"

namespace quorrel::e2e {
namespace {

constexpr unsigned kGood = 0x189452;    // the level, light look
constexpr unsigned kDanger = 0xCF3A3A;  // the threshold

class LevelTooltip : public ShownWindow {
 protected:
  void SetUp() override {
    ShownWindow::SetUp();
    write_log(36);
    start(LR"([{"name":"A","id":"00aa00aa00aa","kind":"mouse","level":64}])");
  }

  // Hourly levels over these last hours, falling a point an hour to the current 64 %.
  void write_log(std::uint64_t hours) const {
    const std::uint64_t now = unix_now();
    std::string log;
    for (std::uint64_t h = 0; h <= hours; ++h) {
      append_level_line(log, now - 600 - (hours - h) * 3600, "00aa00aa00aa",
                        static_cast<std::uint8_t>(64 + hours - h));
    }
    data.write("Quorrel/levels.csv", log);
  }

  // The level bar: the first row of its fill in the column just inside the card's content.
  std::optional<POINT> bar() const {
    const RECT client = client_rect_on_screen(main_);
    const int x = client.left + 16 + 14 + 4;
    const Picture column = Picture::of_screen({x, client.top, x + 1, client.bottom});
    for (int y = 0; y < column.height(); ++y) {
      if (column.at(0, y) == kGood) return POINT{x, client.top + y + 2};
    }
    return std::nullopt;
  }

  // Pixels of about this colour in the window, apart from the rows of the bar.
  int pixels_like(unsigned colour, POINT bar_at) const {
    const RECT client = client_rect_on_screen(main_);
    const Picture window = Picture::of_screen(client);
    const int bar_row = bar_at.y - client.top;
    int count = 0;
    for (int y = 0; y < window.height(); ++y) {
      if (std::abs(y - bar_row) < 8) continue;
      for (int x = 0; x < window.width(); ++x) {
        const unsigned p = window.at(x, y);
        const auto close_to = [&](int shift) {
          return std::abs(static_cast<int>((p >> shift) & 0xFF) -
                          static_cast<int>((colour >> shift) & 0xFF)) <= 24;
        };
        if (close_to(16) && close_to(8) && close_to(0)) ++count;
      }
    }
    return count;
  }
};

TEST_F(LevelTooltip, HoveringTheBarShowsTheChartReadAfreshAfterTheWindowWasHidden) {
  // The screen shows the first frame a moment after it was drawn.
  std::optional<POINT> at;
  ASSERT_TRUE(wait_until([&] { return (at = bar()).has_value(); })) << "no level bar found";
  const POINT away{at->x, at->y - 200};  // the toolbar
  move_mouse_to(away);
  Sleep(500);
  EXPECT_EQ(pixels_like(kDanger, *at), 0);
  move_mouse_to(*at);
  // The threshold across the chart, and a day and a half of the level.
  EXPECT_TRUE(wait_until([&] { return pixels_like(kDanger, *at) > 40; }, 5s));
  const int day_and_a_half = pixels_like(kGood, *at);
  EXPECT_GT(day_and_a_half, 40);

  // Hidden, the window lets its data go; shown again, it reads the log as it is then: the last
  // two hours only, a few pixels wide.
  PostMessageW(main_, WM_CLOSE, 0, 0);
  ASSERT_TRUE(wait_until([&] { return !IsWindowVisible(main_); }));
  move_mouse_to(away);
  write_log(2);
  PostMessageW(tray_, win::WM_SHOW_MAIN, 0, 0);
  ASSERT_TRUE(wait_until([&] { return IsWindowVisible(main_); }));
  Sleep(1000);
  EXPECT_EQ(pixels_like(kDanger, *at), 0);
  move_mouse_to(*at);
  EXPECT_TRUE(wait_until([&] { return pixels_like(kDanger, *at) > 40; }, 5s));
  // Both charts end in the same dot for the latest reading.
  EXPECT_LT(pixels_like(kGood, *at), day_and_a_half / 2) << day_and_a_half;
}

}  // namespace
}  // namespace quorrel::e2e
