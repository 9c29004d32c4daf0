// `quorrel --status --text`: the table a user reads in a console.
#include "core/status/status_text.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

// The level serves as the current and the remembered one. A disconnected device keeps just the
// remembered one, and a device without a level also has a last_seen of zero.
Device device(std::string id, std::string name, DeviceKind kind, bool connected,
              std::optional<std::uint8_t> level) {
  Device d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.kind = kind;
  d.connected = connected;
  d.battery = connected && level ? BatteryState::make_level(*level) : BatteryState::unreadable();
  d.last_level = level;
  d.last_seen = level ? 1799000000 : 0;
  return d;
}

TEST(StatusText, ColumnsLineUpAcrossDevices) {
  StatusReport report;
  report.now = 1799000000 + 7200;
  report.devices = {device("m", "Travel Mouse", DeviceKind::mouse, true, 64),
                    device("p", "Pad", DeviceKind::gamepad, false, 35),
                    device("k", "K", DeviceKind::keyboard, false, std::nullopt)};
  // The name column is as wide as "Travel Mouse", twelve cells, plus a gap of two. The dash for a
  // missing level takes three bytes in UTF-8 but one cell, so four spaces follow it where two
  // follow "64%".
  EXPECT_EQ(status_text(report, Language::En),
            "Travel Mouse  Mouse       64%  Connected \u00B7 Bluetooth\n"
            "Pad           Controller  35%  Off or out of range \u00B7 last seen at 35%, 2 h ago\n"
            "K             Keyboard    \u2013    Off or out of range \u00B7 no battery level seen yet\n");
}

TEST(StatusText, BatteriesTimeLeftAndTheUsersName) {
  Device buds = device("b", "WF-1000", DeviceKind::headphones, true, 80);
  Battery left;
  left.role = BatteryRole::left;
  left.state = BatteryState::make_level(80);
  Battery right = left;
  right.role = BatteryRole::right;
  right.state = BatteryState::make_level(75);
  buds.batteries = {left, right};
  StatusReport report;
  report.now = 1799000000;
  report.devices = {buds};
  report.names = {{"b", "Kitchen buds"}};
  // Five hours of 3600 seconds after now, which the text gives as "about 5 h left".
  report.empty_at = {{"b", 1799000000 + 5 * 3600}};
  const std::string text = status_text(report, Language::En);
  // Searching backwards from position 0 can match at the very start or not at all, so this means
  // "begins with".
  EXPECT_EQ(text.rfind("Kitchen buds  ", 0), 0u) << text;
  EXPECT_NE(text.find("Left 80%, Right 75%"), std::string::npos) << text;
  EXPECT_NE(text.find("about 5 h left"), std::string::npos) << text;
  // The user's name replaces the system's in this table; the JSON report gives both.
  EXPECT_EQ(text.find("WF-1000"), std::string::npos) << text;
}

TEST(StatusText, InTheUsersLanguage) {
  StatusReport report;
  report.devices = {device("m", "Maus", DeviceKind::mouse, true, 64)};
  // The first "Maus" is the device's name and the second the German word for its kind.
  EXPECT_EQ(status_text(report, Language::De), "Maus  Maus  64%  Verbunden \u00B7 Bluetooth\n");
  report.devices.clear();
  EXPECT_EQ(status_text(report, Language::En), "No Bluetooth devices\n");
}

// A name that moves the cursor or sets colours would let a device rewrite the user's console.
TEST(StatusText, ControlCharactersAndBadBytesNeverReachTheConsole) {
  // U+009B is valid UTF-8 but a control character, so its two bytes become one U+FFFD. That
  // literal is split because the digits of "31m" would otherwise be read as part of the hex
  // escape.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Esc\x1b[2J", "Esc\uFFFD[2J"},
      {"Line\nbreak", "Line\uFFFDbreak"},
      {"C1\xc2\x9b" "31m", "C1\uFFFD31m"},
      {"Del\x7f", "Del\uFFFD"},
      {"Bad \xff", "Bad \uFFFD"},
  };
  for (const auto& [name, shown] : cases) {
    StatusReport report;
    report.devices = {device("x", name, DeviceKind::other, true, 50)};
    const std::string text = status_text(report, Language::En);
    EXPECT_EQ(text.substr(0, shown.size()), shown) << text;
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The one line break is the end of the row; a break from the name would make it two.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  }
}

TEST(StatusText, WideCharactersTakeTwoCells) {
  StatusReport report;
  report.devices = {device("a", "耳机", DeviceKind::other, true, 50),
                    device("b", "Phones", DeviceKind::other, true, 60)};
  // The two Chinese characters are six bytes long, as is "Phones". Padding by bytes would put two
  // spaces after them, and padding by characters six; four is right by cells.
  const std::string text = status_text(report, Language::En);
  // Four cells of name and two of gap, like "Phones" with two.
  EXPECT_NE(text.find("耳机    Device"), std::string::npos) << text;
  EXPECT_NE(text.find("Phones  Device"), std::string::npos) << text;
}

}  // namespace
}  // namespace quorrel
