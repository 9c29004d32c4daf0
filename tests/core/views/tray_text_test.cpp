/*
 * Checks the text the tray shows for a table of devices: the tooltip for all of them, the tooltip
 * of a single device's icon, and the menu lines. Names come from the user or the device, so the
 * cases centre on what a name can do to the text: ampersands, tabs, braces, and characters that
 * take two UTF-16 units. The last tests cover the helpers that fit text into fixed UTF-16 fields,
 * where the closing zero counts towards the size.
 */
#include "core/views/tray_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/text.h"

namespace quorrel {
namespace {

Messages english() {
  Messages m;
  m.tray_no_devices = "No Bluetooth devices";
  m.tray_off = "off";
  return m;
}

Device device(std::string name, bool connected, BatteryState battery) {
  Device d;
  // The id is built before the name is moved away; the other way round it would read a moved-from
  // string.
  d.id = "id-" + name;
  d.name = std::move(name);
  d.connected = connected;
  d.battery = battery;
  return d;
}

Device off(std::string name) { return device(std::move(name), false, BatteryState::unreadable()); }

const std::string kHeadphones = "\xF0\x9F\x8E\xA7";  // U+1F3A7, two UTF-16 units

TEST(TrayTooltip, EmptyTableSaysSo) {
  EXPECT_EQ(tray_tooltip({}, english()), "No Bluetooth devices");
}

TEST(TrayTooltip, OneLinePerDeviceInTableOrder) {
  // A connected device without a level gets a dash, whether the level is not reported or
  // unreadable. Being disconnected wins over a known level, so Keyboard shows "off" and not 40%.
  const std::vector<Device> table = {
      device("Mouse", true, BatteryState::make_level(87)),
      device("Headset", true, BatteryState::not_reported()),
      device("Pad", true, BatteryState::unreadable()),
      device("Keyboard", false, BatteryState::make_level(40)),  // a level from out of range
  };
  EXPECT_EQ(tray_tooltip(table, english()),
            "Mouse: 87%\nHeadset: \u2013\nPad: \u2013\nKeyboard: off");
}

// The three names come to 120 + 2 + 5 = 127, 121 + 2 + 5 = 128 and 125 + 2 + 5 = 132 units. The
// second keeps 121 + 2 + 3 = 126 units and adds the ellipsis as the 127th. In the third the pair
// takes units 126 and 127, so only 125 are kept.
TEST(TrayTooltip, IsCutWithAnEllipsisFrom128Units) {
  const struct {
    const char* what;
    std::string name;  // ": off" adds five units
    std::string expected;
  } cases[] = {
      {"127 units stay whole", std::string(120, 'a') + kHeadphones,
       std::string(120, 'a') + kHeadphones + ": off"},
      {"128 units keep 126", std::string(121, 'a') + kHeadphones,
       std::string(121, 'a') + kHeadphones + ": o\u2026"},
      {"a pair across unit 126 goes whole", std::string(125, 'a') + kHeadphones,
       std::string(125, 'a') + "\u2026"},
  };
  for (const auto& c : cases) {
    const std::string tooltip = tray_tooltip({off(c.name)}, english());
    EXPECT_EQ(tooltip, c.expected) << c.what;
    // 127 units leave room for the closing zero in a field of 128.
    EXPECT_LE(utf16_length(tooltip), 127u) << c.what;
  }
}

TEST(TrayMenu, DoublesAmpersandsSoTheyShowLiterally) {
  const std::vector<Device> table = {device("R&D Mouse", true, BatteryState::make_level(5)),
                                     off("A&&B")};
  EXPECT_EQ(tray_menu_lines(table, english()),
            (std::vector<std::string>{"R&&D Mouse: 5%", "A&&&&B: off"}));
  // An empty table gives the menu no lines, whereas the tooltip has a sentence for it.
  EXPECT_TRUE(tray_menu_lines({}, english()).empty());
}

TEST(TrayTooltip, ShowsAmpersandsAndTabsLiterallyInEveryLine) {
  // The shell's tooltip takes "&" as a menu does and ends the text at a tab.
  const std::vector<Device> table = {device("Speaker & Sub", true, BatteryState::make_level(50)),
                                     off("A&&B\tC")};
  EXPECT_EQ(tray_tooltip(table, english()), "Speaker && Sub: 50%\nA&&&&B C: off");
  EXPECT_EQ(device_icon_tooltip(table[0], english()), "Speaker && Sub: 50%");
  // The text for an empty table is doubled too, so the rule covers translated messages as well as
  // names.
  Messages amp = english();
  amp.tray_no_devices = "Keine & keiner";
  EXPECT_EQ(tray_tooltip({}, amp), "Keine && keiner");
}

TEST(TrayTooltip, IsNeverCutBetweenTheTwoHalvesOfALiteralAmpersand) {
  // 121 letters, then "&" doubled at units 122 and 123...: the cut keeps 126 units.
  for (std::size_t letters = 120; letters <= 126; ++letters) {
    // Eight ampersands become 16 units, so even the shortest name gives 120 + 16 + 5 = 141 units
    // and each tooltip is cut.
    const std::string name = std::string(letters, 'a') + "&&&&&&&&";
    for (const std::string& tooltip :
         {tray_tooltip({off(name)}, english()), device_icon_tooltip(off(name), english())}) {
      EXPECT_LE(utf16_length(tooltip), 127u) << letters;
      ASSERT_GE(tooltip.size(), 3u);
      // The ellipsis is one UTF-16 unit but three bytes in UTF-8. The size check above keeps this
      // subtraction from wrapping around.
      const std::string kept = tooltip.substr(0, tooltip.size() - 3);  // before the ellipsis
      // Counts the ampersands at the end of what was kept. With 120 letters, 126 units hold six,
      // which is even; with 121 they would hold five, so the cut must go back one more unit to
      // four.
      const auto ampersands = kept.size() - kept.find_last_not_of('&') - 1;
      EXPECT_EQ(ampersands % 2, 0u) << letters << ": " << kept.substr(letters - 2);
      EXPECT_EQ(tooltip.substr(tooltip.size() - 3), "\u2026") << letters;
    }
  }
}

TEST(TrayTexts, APlaceholderInADeviceNameStaysAsWritten) {
  // Braces in a name are plain text: the first line must not become "Pad 7: 7%". Ampersands beside
  // them are still doubled.
  const std::vector<Device> table = {device("Pad {level}", true, BatteryState::make_level(7)),
                                     off("{name} & {n}")};
  EXPECT_EQ(tray_tooltip(table, english()), "Pad {level}: 7%\n{name} && {n}: off");
  EXPECT_EQ(tray_menu_lines(table, english()),
            (std::vector<std::string>{"Pad {level}: 7%", "{name} && {n}: off"}));
}

TEST(Utf16Field, KeepsWholeCharactersThatFitWithTheZero) {
  // Five units in all: two letters, the pair and the "c". With the zero that makes six, so a field
  // of six holds everything.
  const std::string text = "ab" + kHeadphones + "c";
  const struct {
    std::size_t units;
    std::u16string expected;
  } cases[] = {
      {6, u"ab\U0001F3A7c"},
      {5, u"ab\U0001F3A7"},
      {4, u"ab"},  // the pair would need units 3 and 4: dropped with the "c" after it
      {1, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(fit_utf16_field(text, c.units), c.expected) << c.units;
}

TEST(Utf16Field, FillsAFixedArrayWithItsZero) {
  char16_t field[4];
  // Filling the field first shows exactly what is written: "ab", the zero at index 2, and nothing
  // at index 3. The pair would need units 3 and 4, which leaves no place for the zero.
  std::fill(std::begin(field), std::end(field), u'x');
  copy_to_utf16_field("ab" + kHeadphones, field);
  EXPECT_EQ(std::u16string(field), u"ab");
  EXPECT_EQ(field[3], u'x');
}

}  // namespace
}  // namespace quorrel
