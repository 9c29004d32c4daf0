/*
 * Checks the device list as drawn: its empty states, low-level colours and banner, name clipping,
 * the choice of the tray device and scrolling to a revealed card. Tests change `snapshot` and
 * `state`, draw with frame() or click(), and read texts, vertices and items back from `ui`. What
 * `ui` returns belongs to the last frame, so a changed setting shows only after another one. The
 * tray test also follows a click through `host` to the settings file and back into a new window.
 */
#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "support/scratch.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

using DeviceListTest = WindowTest;

const Palette& light = palette_for(Theme::light);

TEST_F(DeviceListTest, EmptyListSaysWhetherTheFirstScanHasFinished) {
  frame();
  EXPECT_TRUE(ui.text("Looking for Bluetooth devices"));
  EXPECT_TRUE(ui.items("##tray").empty());
  snapshot.scanned = true;
  frame();
  // Wrapped in the card, so the first line ends before the whole sentence does.
  const auto first = ui.text("No paired Bluetooth devices.");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->colour, light.text_muted);
  EXPECT_FALSE(ui.text("Looking for"));
}

TEST_F(DeviceListTest, ThresholdDecidesBannerAndLevelColourEqualIsLow) {
  // The levels straddle the threshold of 20: 20 is equal and counts as low, 21 is one above. The
  // third device is disconnected with a last level of 5 from 95 seconds ago, about 1.6 minutes,
  // which is shown as "2 min ago".
  snapshot.devices = {
      device("a", "Mouse A", DeviceKind::mouse, true, BatteryState::make_level(20)),
      device("b", "Pad B", DeviceKind::gamepad, true, BatteryState::make_level(21)),
      device("c", "Old C", DeviceKind::keyboard, false, BatteryState::unreadable(), 5, now - 95),
  };
  state.settings.threshold = 20;
  frame();
  const auto banner = ui.text("Low battery");
  ASSERT_TRUE(banner);
  EXPECT_EQ(banner->colour, light.danger) << banner->text;
  EXPECT_EQ(banner->font, ui.fonts().banner_title);
  EXPECT_TRUE(ui.text("Mouse A is at 20%"));
  EXPECT_FALSE(ui.text("Pad B is at"));
  EXPECT_FALSE(ui.text("Old C is at"));  // last seen at 5 %: no banner whatever the threshold

  // The checks below dereference these lookups without testing them again.
  ASSERT_TRUE(ui.exact_text("20%") && ui.exact_text("21%") && ui.exact_text("5%"));
  EXPECT_EQ(ui.exact_text("20%")->colour, light.danger);
  EXPECT_EQ(ui.exact_text("20%")->font, ui.fonts().level);
  EXPECT_EQ(ui.exact_text("21%")->colour, light.text);
  EXPECT_EQ(ui.exact_text("5%")->colour, light.text_muted);
  EXPECT_EQ(ui.text("Off or out of range")->colour, light.text_muted);
  EXPECT_TRUE(ui.text("last seen at 5%, 2 min ago"));

  // The bars: red under the low device's level, green under the other.
  const DrawnText low = *ui.exact_text("20%");
  const DrawnText high = *ui.exact_text("21%");
  // A strip across the width, from 10 to 40 below the top of the level's first glyph. The bar's
  // exact place does not matter, only that the colour occurs there.
  const auto bar_below = [&](const DrawnText& level) {
    return ImRect({0, level.position.y + 10}, {560, level.position.y + 40});
  };
  EXPECT_TRUE(ui.drawn_in(bar_below(low), light.danger));
  EXPECT_FALSE(ui.drawn_in(bar_below(low), light.good));
  EXPECT_TRUE(ui.drawn_in(bar_below(high), light.good));

  // The same devices with the threshold one lower: 20 is now above 19, so the banner and the red
  // must both go.
  state.settings.threshold = 19;
  frame();
  EXPECT_FALSE(ui.text("Low battery"));
  EXPECT_EQ(ui.exact_text("20%")->colour, light.text);
}

TEST_F(DeviceListTest, UnreadableInCautionWithoutLevel) {
  // 40 is the last known level. The device is connected but unreadable, so the old value must not
  // pass for a current one.
  snapshot.devices = {device("p", "Pen", DeviceKind::other, true, BatteryState::unreadable(), 40)};
  frame();
  ASSERT_TRUE(ui.text("Couldn't read the battery level"));
  EXPECT_EQ(ui.text("Couldn't read the battery level")->colour, light.caution);
  EXPECT_FALSE(ui.text("40%"));
}

TEST_F(DeviceListTest, LongNameIsCutAndNeverPushesTheLevelOut) {
  ui.resize({460, 420});
  // Sixty wide letters cannot fit beside the level in a window of 460. The tail " the end" marks
  // the part that has to be cut off.
  snapshot.devices = {device("l", std::string(60, 'W') + " the end", DeviceKind::headphones, true,
                             BatteryState::make_level(42))};
  frame();
  const auto level = ui.exact_text("42%");
  const auto name = ui.text("WWW");
  ASSERT_TRUE(level && name);
  // 460 - 16 - 14 is 430, and the 1 on top leaves room for rounding.
  EXPECT_LE(level->right, 460 - 16 - 14 + 1);  // inside the card's right margin
  EXPECT_LT(name->right, level->position.x);
  EXPECT_NE(name->text.find("..."), std::string::npos) << name->text;  // ImGui's font has no "…"
  EXPECT_EQ(name->text.find("the end"), std::string::npos);
}

TEST_F(DeviceListTest, TrayRadioSavesPublishesPollsAndSurvivesARestart) {
  // LOCALAPPDATA points to the scratch directory for the length of the test, so the settings are
  // saved and loaded there. The override is declared second and therefore destroyed first, before
  // the directory.
  const ::quorrel::testing::ScratchDir data;
  const ::quorrel::testing::EnvOverride local("LOCALAPPDATA", data.str());
  snapshot.devices = {
      device("001a7dda7113", "Travel Mouse", DeviceKind::mouse, true, BatteryState::make_level(64)),
      device("fake-pad", "Pad", DeviceKind::gamepad, true, BatteryState::make_level(80)),
  };
  frame();
  auto radios = ui.items("##tray");
  ASSERT_EQ(radios.size(), 2u);
  EXPECT_TRUE(marked(radios[0]));  // no setting: the first device with a level
  EXPECT_FALSE(marked(radios[1]));

  // The restart below needs a file on disk from which load_settings() can read the choice.
  host.write_files = true;
  click(radios[1].rect.GetCenter());
  // Comparing the whole vector checks the order too, and that nothing is called twice.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
  EXPECT_EQ(state.settings.tray_device, "fake-pad");
  // The vector is a copy from an earlier frame, so it is fetched again after the click.
  radios = ui.items("##tray");
  EXPECT_FALSE(marked(radios[0]));
  EXPECT_TRUE(marked(radios[1]));

  host.calls.clear();
  click(radios[1].rect.GetCenter());  // the selected one: nothing happens
  EXPECT_TRUE(host.calls.empty());

  // A restart: the window's state comes from the file.
  state = WindowState{};
  state.settings = load_settings();
  // A new window keeps nothing of the old one's memory. It is drawn through ui.frame() directly
  // because frame() belongs to the fixture.
  MainWindow restarted;
  ui.frame([&] {
    restarted.draw(snapshot, levels, state, host, light, ui.fonts(), 1.0f, now);
  });
  radios = ui.items("##tray");
  ASSERT_EQ(radios.size(), 2u);
  EXPECT_FALSE(marked(radios[0]));
  EXPECT_TRUE(marked(radios[1]));
}

TEST_F(DeviceListTest, ARevealedDeviceScrollsItsCardIntoViewOnce) {
  ui.resize({460, 420});
  for (int i = 0; i < 12; ++i) {
    snapshot.devices.push_back(device("d" + std::to_string(i), "Device " + std::to_string(i),
                                      DeviceKind::mouse, true, BatteryState::make_level(50)));
  }
  // A name that has scrolled away may be absent from the drawn texts or lie outside 0 to 420, the
  // display's height; both count as not in view.
  const auto in_view = [&](const std::string& name) {
    const auto text = ui.exact_text(name);
    return text && text->position.y >= 0 && text->position.y < 420;
  };
  frame();
  ASSERT_TRUE(in_view("Device 0"));
  ASSERT_FALSE(in_view("Device 10"));

  // The request stands for a single frame. ImGui applies a new scroll target when the window next
  // begins, so the result is read after a second frame, which no longer carries the request.
  snapshot.reveal = "d10";
  frame();
  snapshot.reveal.reset();
  frame();
  EXPECT_TRUE(in_view("Device 10"));
  EXPECT_FALSE(in_view("Device 0"));
}

}  // namespace
}  // namespace quorrel::ui::testing
