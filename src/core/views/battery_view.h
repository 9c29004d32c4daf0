#pragma once
// What the card, the tray and a screen reader say of a device's several batteries and their
// charging: plain data, drawn by the window and the tray.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/devices/device.h"
#include "core/history/level_observation.h"
#include "core/text/battery_messages.h"
#include "core/text/language.h"
#include "core/views/card_view.h"

namespace quorrel {

// The name of the battery at `index` of a device's list of `count`: its role's label, "Battery
// 3" for the third the device numbers or for a battery without a name among several, and
// nothing for a lone battery without a name.
std::string battery_label(const Battery& battery, std::size_t index, std::size_t count,
                          const BatteryMessages& messages);

// One battery in the card's battery row.
struct BatteryChip {
  std::string label;
  std::optional<std::uint8_t> level;
  Tone tone = Tone::text;  // its level text and its bar
  bool charging = false;   // drawn as a charging mark
  std::string note;        // "Fully charged", "Plugged in", "In the case" or nothing
  bool approximate = false;  // known in steps of ten: "about 80%"

  friend bool operator==(const BatteryChip&, const BatteryChip&) = default;
};

// The chip's level as the card and a screen reader give it: "80%", or "about 80%" for an
// approximate one; a dash without a level.
std::string chip_level_text(const BatteryChip& chip, const BatteryMessages& messages);

// The row under the headline bar: one chip per battery of a connected device with more than
// one, or with one whose charging, fullness or external power is known; empty otherwise, so a
// device with one battery and nothing more to say looks as it always has.
std::vector<BatteryChip> battery_chips(const Device& device, const BatteryMessages& messages,
                                       std::uint8_t threshold);

// Whether the headline level is known only in steps of ten: every battery of a connected
// device is, as for earbuds read from their broadcasts. The card marks it "~80%".
bool headline_approximate(const Device& device);
std::string headline_level_text(const Device& device, std::uint8_t level);

// "Left 80%, charging" for each chip, joined with ", ": what a screen reader says of the row.
std::string spoken_batteries(const std::vector<BatteryChip>& chips,
                             const BatteryMessages& messages);

// When a charging battery reaches 100 %, from one battery's observations (oldest first): the
// least-squares line through the current charging run (the observations since the level last
// fell), if it holds at least 3 observations over at least 20 minutes and rises. Never before
// the last observation.
std::optional<std::uint64_t> estimate_full_time(std::span<const LevelObservation> observations);

// "about 3 h to full" for the first charging battery of a connected device: the device's own
// estimate when it gives one (said to be the device's), else the trend of `observations`, the
// logged levels of that battery; nothing when neither says.
struct ChargeTime {
  std::size_t battery = 0;  // which one
  std::string text;

  friend bool operator==(const ChargeTime&, const ChargeTime&) = default;
};
std::optional<ChargeTime> charge_time(const Device& device,
                                      std::span<const LevelObservation> observations,
                                      Language language, std::uint64_t now);

// The tray's status of a connected device with a level: "L 80% · R 75% · Case 40%, charging",
// or nothing when the device has no battery row (the tray then writes the level as before).
std::optional<std::string> tray_batteries_status(const Device& device,
                                                 const BatteryMessages& messages);

// Whether the device's icon gets the charging mark: it is connected and a battery charges.
bool shows_charging(const Device& device);

}  // namespace quorrel
