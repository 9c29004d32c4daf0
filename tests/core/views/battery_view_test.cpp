/*
 * Checks how a device with several batteries is put into words on each surface: chips and their
 * spoken form, the tray line, the alert balloon, the headline and the time to full. The small
 * builders at the top make the devices, and each test varies one of them. Chips are built first
 * from a device and a low threshold, and the chip texts and the spoken line are then made from
 * those chips alone. A device that is away loses its battery details everywhere they are tested.
 */
#include "core/views/battery_view.h"

#include <gtest/gtest.h>

#include "core/views/balloon_text.h"
#include "core/views/tray_text.h"

namespace quorrel {
namespace {

// Without a level the battery is still present but unreadable, which is how the tests get a chip
// with no number.
Battery cell(BatteryRole role, std::optional<std::uint8_t> level,
             ChargeState charge = ChargeState::unknown,
             ExternalPower power = ExternalPower::unknown) {
  Battery b;
  b.role = role;
  b.state = level ? BatteryState::make_level(*level) : BatteryState::unreadable();
  b.charge = charge;
  b.power = power;
  return b;
}

// The device's own level mirrors the first battery, or is 50 when there are none. It has to be
// copied before the move, which leaves the list empty.
Device with(std::vector<Battery> batteries, bool connected = true) {
  Device d;
  d.id = "buds";
  d.name = "Buds";
  d.connected = connected;
  d.battery = batteries.empty() ? BatteryState::make_level(50) : batteries[0].state;
  d.batteries = std::move(batteries);
  return d;
}

Device earbuds() {
  return with({cell(BatteryRole::left, 80), cell(BatteryRole::right, 15),
               cell(BatteryRole::case_, 40, ChargeState::charging, ExternalPower::wired)});
}

const BatteryMessages& kEn = battery_messages_for(Language::En);

TEST(BatteryChips, OneChipPerBatteryWithItsLabelToneMarkAndNote) {
  // With the threshold at 20, only the right bud at 15 is shown as a danger. The case both charges
  // and has a wire, and the charging mark then stands alone, without a "Plugged in" note.
  EXPECT_EQ(battery_chips(earbuds(), kEn, 20),
            (std::vector<BatteryChip>{{"Left", 80, Tone::text, false, ""},
                                      {"Right", 15, Tone::danger, false, ""},
                                      {"Case", 40, Tone::text, true, ""}}));
  // An ordinal battery carries its own number, while the one with no role in the middle is
  // numbered by its position and becomes "Battery 2". A level of 100 with external power counts as
  // fully charged even when the charge state is unknown.
  Battery third = cell(BatteryRole::ordinal, 90);
  third.ordinal = 3;
  EXPECT_EQ(battery_chips(with({cell(BatteryRole::main, 100, ChargeState::unknown,
                                     ExternalPower::wired),
                                cell(BatteryRole::none, {}, ChargeState::unknown,
                                     ExternalPower::wireless),
                                third}),
                          kEn, 20),
            (std::vector<BatteryChip>{{"Main", 100, Tone::text, false, "Fully charged"},
                                      {"Battery 2", {}, Tone::text, false, "Plugged in"},
                                      {"Battery 3", 90, Tone::text, false, ""}}));
  // A low battery that charges is not shown as a danger.
  EXPECT_EQ(battery_chips(with({cell(BatteryRole::none, 5, ChargeState::charging)}), kEn, 20),
            (std::vector<BatteryChip>{{"", 5, Tone::text, true, ""}}));
}

TEST(BatteryChips, NoRowWhereThereIsNothingMoreToSay) {
  EXPECT_TRUE(battery_chips(with({}), kEn, 20).empty());
  // A single battery at 50 would only repeat the headline, so it takes a charging mark, a note or
  // a second battery to bring up the row.
  EXPECT_TRUE(battery_chips(with({cell(BatteryRole::main, 50)}), kEn, 20).empty());
  EXPECT_TRUE(battery_chips(with({cell(BatteryRole::main, 50, ChargeState::unknown,
                                       ExternalPower::none)}),
                            kEn, 20)
                  .empty());
  // The same three batteries that fill a row when connected give none once the device is away.
  EXPECT_TRUE(battery_chips(with(earbuds().batteries, false), kEn, 20).empty());
  // Discharging shows neither a mark nor a note: the row would repeat the headline.
  EXPECT_TRUE(
      battery_chips(with({cell(BatteryRole::main, 50, ChargeState::discharging)}), kEn, 20)
          .empty());
  EXPECT_EQ(battery_chips(with({cell(BatteryRole::main, 50, ChargeState::charging)}), kEn, 20)
                .size(),
            1u);
  // A battery that discharges at 50 while wired gets no "Plugged in" note, unlike the one below
  // whose charge state is unknown.
  EXPECT_TRUE(battery_chips(with({cell(BatteryRole::main, 50, ChargeState::discharging,
                                       ExternalPower::wired)}),
                            kEn, 20)
                  .empty());
  EXPECT_EQ(battery_chips(with({cell(BatteryRole::main, 50, ChargeState::unknown,
                                     ExternalPower::wired)}),
                          kEn, 20),
            (std::vector<BatteryChip>{{"Main", 50, Tone::text, false, "Plugged in"}}));
}

TEST(BatteryChips, AScreenReaderHearsWhatTheRowShows) {
  EXPECT_EQ(spoken_batteries(battery_chips(earbuds(), kEn, 20), kEn),
            "Left 80%, Right 15%, Case 40%, charging");
  // A full battery on a wire is "Fully charged" even though it reports discharging, and having no
  // label it is read out from its level on.
  const Device full = with({cell(BatteryRole::none, 100, ChargeState::discharging,
                                 ExternalPower::wired)});
  EXPECT_EQ(spoken_batteries(battery_chips(full, kEn, 20), kEn), "100%, Fully charged");
}

TEST(TrayBatteries, ListsEachBatteryShortAndSaysCharging) {
  // The tray uses short labels for the sides, L and R, but keeps the full word for the case.
  EXPECT_EQ(tray_device_line(earbuds(), messages_for(Language::En)),
            "Buds: L 80% \u00B7 R 15% \u00B7 Case 40%, charging");
  EXPECT_EQ(tray_device_line(earbuds(), messages_for(Language::De)),
            "Buds: L 80% \u00B7 R 15% \u00B7 Etui 40%, lädt");
  EXPECT_EQ(tray_device_line(with({cell(BatteryRole::main, 100, ChargeState::unknown,
                                        ExternalPower::wired)}),
                             messages_for(Language::En)),
            "Buds: Main 100%, fully charged");
  // One battery with nothing more to say, or a device away: exactly as before.
  EXPECT_EQ(tray_device_line(with({cell(BatteryRole::main, 64)}), messages_for(Language::En)),
            "Buds: 64%");
  EXPECT_EQ(tray_device_line(with(earbuds().batteries, false), messages_for(Language::En)),
            "Buds: off");
  // Charging in any one battery is enough, here the case, but it stops counting when the device is
  // away.
  EXPECT_TRUE(shows_charging(earbuds()));
  EXPECT_FALSE(shows_charging(with(earbuds().batteries, false)));
}

TEST(BatteryBalloon, NamesTheBatteryThatAlerts) {
  // The true switches on naming the battery. The plain mouse alert below leaves it out and so gets
  // no brackets after its name.
  const auto named = [](std::uint8_t level, AlertKind kind, BatteryRole role, std::uint8_t ordinal) {
    return Alert{"buds", "Buds", level, kind, true, role, ordinal};
  };
  const auto body = [](const std::vector<Alert>& alerts, Language language) {
    return alert_balloon(alerts, messages_for(language), alert_messages_for(language))->body;
  };
  const Alert left = named(15, AlertKind::low, BatteryRole::left, 0);
  // With no role to name, the ordinal gives the words: "Battery 3".
  const Alert place = named(9, AlertKind::low, BatteryRole::none, 3);
  EXPECT_EQ(body({left, place, {"m", "Mouse", 7, AlertKind::low}}, Language::En),
            "Buds (Left) is at 15%\nBuds (Battery 3) is at 9%\nMouse is at 7%");
  EXPECT_EQ(body({left}, Language::Ja), "Buds (左) の残量は 15% です");
  // The other kinds name it the same way, in each language's own brackets.
  const Alert critical_case = named(5, AlertKind::critical, BatteryRole::case_, 0);
  const Alert charged_right = named(100, AlertKind::charged, BatteryRole::right, 0);
  EXPECT_EQ(body({critical_case, charged_right}, Language::En),
            "Buds (Case) is at 5%. Charge it now.\nBuds (Right) is charged to 100%");
  // Chinese takes full-width brackets, so the brackets have to come from the language's messages
  // and not from shared code.
  EXPECT_EQ(body({named(100, AlertKind::charged, BatteryRole::ordinal, 2)}, Language::ZhHans),
            "Buds（电池 2） 已充电至 100%");
}

TEST(ChargeTime, TheDevicesOwnEstimateComesFirstAndSaysSo) {
  // 170 minutes is rounded to "about 3 h". The trend below would also give 3 hours, so only the
  // added words tell which source was used.
  Device mouse = with({cell(BatteryRole::main, 62, ChargeState::charging, ExternalPower::wired)});
  mouse.batteries[0].minutes_to_full = 170;
  const std::vector<LevelObservation> rising = {{0, 20}, {1800, 30}, {3600, 40}};
  EXPECT_EQ(charge_time(mouse, rising, Language::En, 3600),
            (ChargeTime{0, "about 3 h to full \u00B7 estimated by the device"}));
  // Once the device gives no estimate, the trend of the observed levels takes over.
  mouse.batteries[0].minutes_to_full.reset();
  // 10 % per half hour from 40 % at 3600: full at 3600 + 6 × 1800.
  EXPECT_EQ(charge_time(mouse, rising, Language::En, 3600), (ChargeTime{0, "about 3 h to full"}));
  EXPECT_EQ(charge_time(earbuds(), {}, Language::En, 0), std::nullopt);  // no trend, no estimate
  // The same rising levels give no time when the battery says it is discharging: the present state
  // outweighs the history.
  Device discharging = mouse;
  discharging.batteries[0].charge = ChargeState::discharging;
  EXPECT_EQ(charge_time(discharging, rising, Language::En, 3600), std::nullopt);
}

TEST(ChargeTime, TheTrendNeedsARisingRunOfThreeOverTwentyMinutes) {
  using Obs = std::vector<LevelObservation>;
  // Levels rise 10 % per 600 s and 60 % is missing, so full comes 3600 s after the last
  // observation. The result is a point in time, not a duration.
  EXPECT_EQ(estimate_full_time(Obs{{0, 20}, {600, 30}, {1200, 40}}), 1200u + 3600u);
  // One second short of twenty minutes is too little, and so are two observations however far
  // apart. A flat run has no slope to extend.
  EXPECT_EQ(estimate_full_time(Obs{{0, 20}, {600, 30}, {1199, 40}}), std::nullopt);
  EXPECT_EQ(estimate_full_time(Obs{{0, 20}, {1200, 30}}), std::nullopt);
  EXPECT_EQ(estimate_full_time(Obs{{0, 40}, {600, 40}, {1200, 40}}), std::nullopt);
  // Only the run since the last fall counts: the drop to 10 starts it.
  EXPECT_EQ(estimate_full_time(Obs{{0, 90}, {600, 10}, {1200, 20}, {1800, 30}}), 1800u + 4200u);
  // The run after the fall holds just two observations over 600 s, and the 90 before it can't be
  // used to fill it up.
  EXPECT_EQ(estimate_full_time(Obs{{0, 90}, {600, 10}, {1200, 20}}), std::nullopt);
}

}  // namespace
}  // namespace quorrel

namespace quorrel {
namespace {

// Earbuds read from their broadcasts: levels in steps of ten, and where each pod is.
Device broadcast_earbuds() {
  // The right bud charges and the case does not, which shows below whether a mark follows its own
  // battery.
  Device d = with({cell(BatteryRole::left, 80), cell(BatteryRole::right, 60, ChargeState::charging),
                   cell(BatteryRole::case_, 40)});
  for (Battery& b : d.batteries) b.approximate = true;
  d.batteries[0].place = BatteryPlace::in_ear;
  d.batteries[1].place = BatteryPlace::in_case;
  return d;
}

TEST(BroadcastChips, SayAboutAndWhereEachPodIsInEveryPlace) {
  const auto chips = battery_chips(broadcast_earbuds(), kEn, 20);
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_TRUE(chips[0].approximate);
  EXPECT_EQ(chips[0].note, "in the ear");
  EXPECT_EQ(chips[1].note, "in the case");
  EXPECT_EQ(chips[2].note, "");
  EXPECT_EQ(chip_level_text(chips[0], kEn), "about 80%");
  EXPECT_EQ(chip_level_text(chips[0], battery_messages_for(Language::De)), "etwa 80 %");
  // The spoken order within a battery is level, charging, then place. The case has no place and
  // ends after its level.
  EXPECT_EQ(spoken_batteries(chips, kEn),
            "Left about 80%, in the ear, Right about 60%, charging, in the case, Case about 40%");
  EXPECT_TRUE(headline_approximate(broadcast_earbuds()));
  EXPECT_FALSE(headline_approximate(earbuds()));
  // The batteries keep their approximate flags, but a device that is away has no headline level to
  // qualify.
  Device away = broadcast_earbuds();
  away.connected = false;
  EXPECT_FALSE(headline_approximate(away));
  EXPECT_EQ(headline_level_text(broadcast_earbuds(), 80), "~80%");
  EXPECT_EQ(headline_level_text(earbuds(), 80), "80%");
  // Here "charging" closes the line although it is the right bud that charges, so the word speaks
  // for the whole device and not for the battery it follows. The places of the pods are left out.
  EXPECT_EQ(tray_device_line(broadcast_earbuds(), messages_for(Language::En)),
            "Buds: L \u224880% \u00B7 R \u224860% \u00B7 Case \u224840%, charging");

  // A battery read exactly keeps its plain level; one without a level is never "about".
  Device exact = broadcast_earbuds();
  // Exactness is kept per battery, so the left chip loses its "about" while the others are
  // untouched.
  exact.batteries[0].approximate = false;
  exact.batteries[2].state = BatteryState::unreadable();
  const auto exact_chips = battery_chips(exact, kEn, 20);
  EXPECT_EQ(chip_level_text(exact_chips[0], kEn), "80%");
  // The battery itself is still flagged approximate, but the chip drops the flag when there is no
  // level, and its text is a bare dash.
  EXPECT_FALSE(exact_chips[2].approximate);
  EXPECT_EQ(chip_level_text(exact_chips[2], kEn), "\u2013");
}

}  // namespace
}  // namespace quorrel
