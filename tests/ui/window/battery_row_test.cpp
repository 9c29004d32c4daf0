/*
 * Draws the window for devices that carry a list of batteries and checks what their cards say
 * besides the headline level. A test fills `snapshot` and the settings, calls frame(), then looks
 * up texts, positions and colours through `ui`. Those lookups answer from the last frame, so the
 * data has to be in place before frame() runs.
 */
#include <gtest/gtest.h>

#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

using BatteryRowTest = WindowTest;

const Palette& light = palette_for(Theme::light);

// Charge and power default to unknown, so a caller names them only where its test turns on them.
// The time to full is not a parameter; a test that needs it sets it on the finished battery.
Battery cell(BatteryRole role, std::uint8_t level, ChargeState charge = ChargeState::unknown,
             ExternalPower power = ExternalPower::unknown) {
  Battery b;
  b.role = role;
  b.state = BatteryState::make_level(level);
  b.charge = charge;
  b.power = power;
  return b;
}

TEST_F(BatteryRowTest, EarbudsShowEachBatteryUnderTheHeadlineWithTheChargingMark) {
  Device buds = device("buds", "Buds", DeviceKind::headphones, true, BatteryState::make_level(80));
  buds.batteries = {cell(BatteryRole::left, 80), cell(BatteryRole::right, 15),
                    cell(BatteryRole::case_, 40, ChargeState::charging, ExternalPower::wired)};
  // Index 2 is the case, the one battery here that charges. 180 minutes / 60 gives the "about 3 h"
  // expected at the end.
  buds.batteries[2].minutes_to_full = 180;
  snapshot.devices = {buds};
  state.settings.threshold = 20;
  frame();
  const auto headline = ui.exact_text("80%");
  const auto left = ui.exact_text("Left");
  const auto right_level = ui.exact_text("15%");
  const auto case_label = ui.exact_text("Case");
  const auto case_level = ui.exact_text("40%");
  // Stops the test before the optionals are dereferenced below.
  ASSERT_TRUE(headline && left && right_level && case_label && case_level);
  EXPECT_EQ(headline->font, ui.fonts().level);
  // The row lies below the headline, in one line, in the order of the batteries.
  EXPECT_GT(left->position.y, headline->position.y + 10);
  EXPECT_EQ(left->position.y, case_label->position.y);
  EXPECT_LT(left->right, right_level->position.x);
  EXPECT_LT(right_level->right, case_label->position.x);
  EXPECT_EQ(left->colour, light.text_muted);
  EXPECT_EQ(right_level->colour, light.danger);  // low
  EXPECT_EQ(case_level->colour, light.text);
  // The mark is drawn after the case's short bar, not before the left's.
  const float row_top = left->position.y;
  EXPECT_TRUE(ui.drawn_in(ImRect({case_level->right, row_top - 2}, {560, row_top + 20}),
                          light.accent));
  EXPECT_FALSE(ui.drawn_in(ImRect({0, row_top - 2}, {case_label->position.x, row_top + 20}),
                           light.accent));
  EXPECT_TRUE(ui.text("about 3 h to full \xC2\xB7 estimated by the device"));
}

TEST_F(BatteryRowTest, FullAndPluggedInAreSaidAndALoneQuietBatteryHasNoRow) {
  Device mouse = device("m", "Mouse", DeviceKind::mouse, true, BatteryState::make_level(100));
  mouse.batteries = {cell(BatteryRole::main, 100, ChargeState::unknown, ExternalPower::wired)};
  Device pad = device("p", "Pad", DeviceKind::gamepad, true, BatteryState::make_level(60));
  pad.batteries = {cell(BatteryRole::none, 60, ChargeState::unknown, ExternalPower::wired)};
  Device plain = device("k", "Keys", DeviceKind::keyboard, true, BatteryState::make_level(70));
  plain.batteries = {cell(BatteryRole::main, 70, ChargeState::unknown, ExternalPower::none)};
  snapshot.devices = {mouse, pad, plain};
  frame();
  // The charge state is unknown for all three devices, so level and external power must decide:
  // 100 % on a cable and 60 % on a cable get different words.
  EXPECT_TRUE(ui.exact_text("Fully charged"));
  EXPECT_TRUE(ui.exact_text("Plugged in"));
  EXPECT_TRUE(ui.exact_text("Main"));  // the mouse's
  // The keyboard's one battery says nothing more: its card has only the headline.
  int seventies = 0;
  // The comparison adds 1 for each run that is exactly "70%"; a battery row would bring a second
  // one.
  for (const DrawnText& text : ui.texts()) seventies += text.text == "70%";
  EXPECT_EQ(seventies, 1);
}

}  // namespace
}  // namespace quorrel::ui::testing
