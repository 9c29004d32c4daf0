/*
 * Checks what a device card shows and the small sums that lay it out. A device, the low threshold
 * and the current time go in, and one view with state, texts and tones comes out, compared as a
 * whole so that no field can drift unnoticed. Connection is what splits the states: a connected
 * device is judged by its current battery state, one that is away by its last known level. The
 * banner list uses the same inclusive threshold, and the last tests cover bar and label widths.
 */
#include "core/views/card_view.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

constexpr std::uint64_t kNow = 1'700'000'000;

// The current battery and the last level are separate inputs, so a case can make them disagree and
// show which one the card follows.
Device make(DeviceKind kind, bool connected, BatteryState battery, bool le = false,
            std::optional<std::uint8_t> last_level = std::nullopt,
            std::uint64_t last_seen = kNow) {
  Device d;
  d.id = "00aa11bb22cc";
  d.name = "Travel Mouse";
  d.kind = kind;
  d.connected = connected;
  d.battery = battery;
  d.le = le;
  d.last_level = last_level;
  d.last_seen = last_seen;
  return d;
}

struct CardCase {
  const char* name;
  Device device;
  std::uint8_t threshold;
  CardView expected;
};

TEST(CardView, EveryStateHasItsTextsAndColours) {
  using enum Tone;
  const auto level = [](std::uint8_t l) { return BatteryState::make_level(l); };
  // The threshold itself counts as low: 20 at 20 is a danger, 21 is not. A level of 150 is passed
  // on uncapped, as only the bar limits it. An age of 95 s reads as 2 minutes, so it is not cut
  // down to whole minutes. The "never seen" device does hold a level of 80, but without a last
  // level that is ignored while it is away.
  const CardCase cases[] = {
      {"at the threshold is low", make(DeviceKind::mouse, true, level(20), true), 20,
       {CardState::level, "Mouse", 20, danger, danger, "Connected · Bluetooth LE", text_muted}},
      {"one above is not", make(DeviceKind::headphones, true, level(21)), 20,
       {CardState::level, "Audio", 21, text, good, "Connected · Bluetooth", text_muted}},
      {"empty", make(DeviceKind::keyboard, true, level(0)), 5,
       {CardState::level, "Keyboard", 0, danger, danger, "Connected · Bluetooth", text_muted}},
      {"above 100 as reported", make(DeviceKind::gamepad, true, level(150), true), 50,
       {CardState::level, "Controller", 150, text, good, "Connected · Bluetooth LE", text_muted}},
      {"a current level outweighs the last one",
       make(DeviceKind::other, true, level(90), false, 10), 20,
       {CardState::level, "Device", 90, text, good, "Connected · Bluetooth", text_muted}},
      {"not reported", make(DeviceKind::mouse, true, BatteryState::not_reported()), 20,
       {CardState::not_reported, "Mouse", std::nullopt, text, good,
        "This device does not report its battery level", text_muted}},
      {"unreadable", make(DeviceKind::mouse, true, BatteryState::unreadable(), false, 50), 20,
       {CardState::unreadable, "Mouse", std::nullopt, text, good,
        "Couldn't read the battery level", caution}},
      {"last seen 95 s ago, muted even when low",
       make(DeviceKind::gamepad, false, BatteryState::unreadable(), true, 35, kNow - 95), 50,
       {CardState::last_seen, "Controller", 35, text_muted, text_muted,
        "Off or out of range · last seen at 35%, 2 min ago", text_muted}},
      {"last seen in the future is just now",
       make(DeviceKind::gamepad, false, level(80), false, 80, kNow + 600), 20,
       {CardState::last_seen, "Controller", 80, text_muted, text_muted,
        "Off or out of range · last seen at 80%, just now", text_muted}},
      {"never seen", make(DeviceKind::keyboard, false, level(80)), 20,
       {CardState::never_seen, "Keyboard", std::nullopt, text, good,
        "Off or out of range · no battery level seen yet", text_muted}},
  };
  for (const CardCase& c : cases) {
    EXPECT_EQ(card_view(c.device, messages_for(Language::En), c.threshold, kNow), c.expected)
        << c.name;
  }
}

TEST(CardView, TextsComeFromTheLanguageAndTheFixedWordsDoNot) {
  const Device mouse = make(DeviceKind::mouse, false, BatteryState::unreadable(), false, 35,
                            kNow - 95);
  const CardView german = card_view(mouse, messages_for(Language::De), 20, kNow);
  EXPECT_EQ(german.kind_label, messages_for(Language::De).kind_mouse);
  // A search backwards from position 0 can match only at the start, so this asks that the status
  // begins with the German words.
  EXPECT_EQ(german.status.rfind(messages_for(Language::De).off_or_out_of_range, 0), 0u);
  EXPECT_NE(german.status.find("vor 2 Min."), std::string::npos) << german.status;
  const CardView connected = card_view(make(DeviceKind::mouse, true, BatteryState::make_level(5), true),
                                       messages_for(Language::Ja), 20, kNow);
  // "Bluetooth LE" is joined on in the same form for every language, here after the Japanese word
  // for connected.
  EXPECT_EQ(connected.status,
            std::string(messages_for(Language::Ja).state_connected) + " · Bluetooth LE");
}

TEST(CardView, BannersForConnectedDevicesAtOrBelowTheThresholdInTableOrder) {
  // Two of these rows hold a last level of 3, which must not raise a banner: neither the absent
  // device nor the one that reports no level counts as low.
  std::vector<Device> table = {
      make(DeviceKind::mouse, true, BatteryState::make_level(20)),
      make(DeviceKind::mouse, true, BatteryState::make_level(21)),
      make(DeviceKind::mouse, false, BatteryState::unreadable(), false, 3),
      make(DeviceKind::mouse, true, BatteryState::not_reported(), false, 3),
      make(DeviceKind::mouse, true, BatteryState::make_level(0)),
      make(DeviceKind::mouse, false, BatteryState::make_level(3)),  // away: no banner
  };
  table[0].name = "first";
  table[4].name = "last";
  const std::vector<const Device*> low = low_battery_devices(table, 20);
  ASSERT_EQ(low.size(), 2u);
  // The results point into the table and are not copies, so the table must outlive them and must
  // not be resized meanwhile.
  EXPECT_EQ(low[0], &table[0]);
  EXPECT_EQ(low[1], &table[4]);
  // A threshold of 0 does not switch banners off: a device at 0 still matches.
  EXPECT_TRUE(low_battery_devices(table, 0).size() == 1 && low_battery_devices(table, 0)[0] == &table[4]);

  EXPECT_EQ(low_battery_detail(table[0], messages_for(Language::En)), "first is at 20%");
  // The percent sign follows the language, with a space before it in German, while level_text
  // always writes it close up.
  EXPECT_EQ(low_battery_detail(table[4], messages_for(Language::De)), "last ist bei 0 %");
  EXPECT_EQ(level_text(42), "42%");
}

TEST(CardView, APlaceholderInADeviceNameStaysAsWritten) {
  Device pad = make(DeviceKind::gamepad, true, BatteryState::make_level(7));
  // Neither placeholder in the name may be filled in, not even {level}, which the sentence around
  // it uses too.
  pad.name = "Pad {level} {when}";
  EXPECT_EQ(low_battery_detail(pad, messages_for(Language::En)), "Pad {level} {when} is at 7%");
  EXPECT_EQ(low_battery_detail(pad, messages_for(Language::De)), "Pad {level} {when} ist bei 7 %");
}

TEST(CardView, LevelBarKeepsItsStubAndStopsAtFull) {
  // On a track of 200 each percent is 2 wide. Level 3 would give 6 and is raised to the stub of 8,
  // level 4 reaches 8 by itself, and levels above 100 stay at 200.
  const struct {
    std::uint8_t level;
    float filled;
  } cases[] = {{0, 8}, {3, 8}, {4, 8}, {5, 10}, {50, 100}, {99, 198}, {100, 200}, {101, 200},
               {255, 200}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(level_bar_fill(200, c.level), c.filled) << int(c.level);
  }
  EXPECT_FLOAT_EQ(level_bar_fill(200, 0, 12), 12);  // the stub at 150 %
  EXPECT_FLOAT_EQ(level_bar_fill(6, 0), 6);         // never past the track
}

TEST(CardView, KindLabelAndEmptyMessageWidths) {
  // The label is its text plus 12, but at least 40: 28 just reaches the minimum and 29 gives 41.
  // At a scale of 1.5 the minimum grows to 60.
  EXPECT_FLOAT_EQ(kind_label_width(20), 40);
  EXPECT_FLOAT_EQ(kind_label_width(28), 40);
  EXPECT_FLOAT_EQ(kind_label_width(29), 41);
  EXPECT_FLOAT_EQ(kind_label_width(20, 1.5f), 60);
  // The text gets the width less 48, but no less than 100: 148 lands exactly on the minimum, and
  // 120 would leave 72 and is raised. At a scale of 2 the minimum is 200, wider than the 120 on
  // offer.
  EXPECT_FLOAT_EQ(empty_message_wrap_width(400), 352);
  EXPECT_FLOAT_EQ(empty_message_wrap_width(148), 100);
  EXPECT_FLOAT_EQ(empty_message_wrap_width(120), 100);
  EXPECT_FLOAT_EQ(empty_message_wrap_width(120, 2), 200);
}

}  // namespace
}  // namespace quorrel
