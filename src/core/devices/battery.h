#pragma once
// The batteries of one device: which one it is, its level, whether it charges and from what.
// A device with one battery and nothing more to say has an empty list; its level is the
// reading's headline battery alone.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

struct BatteryState {
  enum class Tag : std::uint8_t { Level, NotReported, Unreadable };

  Tag tag = Tag::Unreadable;
  std::uint8_t level = 0;  // meaningful only under Level

  static constexpr BatteryState make_level(std::uint8_t percent) { return {Tag::Level, percent}; }
  static constexpr BatteryState not_reported() { return {Tag::NotReported, 0}; }
  static constexpr BatteryState unreadable() { return {Tag::Unreadable, 0}; }

  bool has_level() const { return tag == Tag::Level; }

  // The level byte takes part only under Level.
  friend bool operator==(const BatteryState& a, const BatteryState& b) {
    return a.tag == b.tag && (a.tag != Tag::Level || a.level == b.level);
  }
};

// What the device calls the battery. `ordinal` carries a number (the SIG's "first" to "255th");
// `case_` comes only from descriptions of simulated devices, since no published value names a
// charging case.
enum class BatteryRole : std::uint8_t {
  none,
  main,
  left,
  right,
  front,
  back,
  internal,
  external,
  case_,
  ordinal,
};

enum class ChargeState : std::uint8_t { unknown, charging, discharging, full };
// Where an earbud is, for earbuds that say so in their broadcasts.
enum class BatteryPlace : std::uint8_t { unknown, in_case, in_ear };
enum class ExternalPower : std::uint8_t { unknown, none, wired, wireless };

struct Battery {
  BatteryRole role = BatteryRole::none;
  std::uint8_t ordinal = 0;  // 1 to 255 under BatteryRole::ordinal
  BatteryState state = BatteryState::unreadable();
  ChargeState charge = ChargeState::unknown;
  ExternalPower power = ExternalPower::unknown;
  bool critical = false;
  bool service_required = false;
  // The device's own estimates, in minutes.
  std::optional<std::uint32_t> minutes_to_empty;
  std::optional<std::uint32_t> minutes_to_full;
  // A level known only in steps of ten, shown as "about".
  bool approximate = false;
  BatteryPlace place = BatteryPlace::unknown;

  friend bool operator==(const Battery&, const Battery&) = default;
};

// What devices.json keeps of a battery after the first: its last level and whether it may warn.
struct BatteryHistory {
  std::string key;  // battery_key of the battery it belongs to
  std::optional<std::uint8_t> last_level;
  std::uint64_t last_seen = 0;
  bool armed = true;

  friend bool operator==(const BatteryHistory&, const BatteryHistory&) = default;
};

// "main", "left", ... "case"; empty for none and ordinal.
std::string_view role_name(BatteryRole role);
std::optional<BatteryRole> parse_role_name(std::string_view name);

std::string_view charge_name(ChargeState charge);
std::optional<ChargeState> parse_charge_name(std::string_view name);
std::string_view power_name(ExternalPower power);
std::optional<ExternalPower> parse_power_name(std::string_view name);

inline bool has_external_power(const Battery& battery) {
  return battery.power == ExternalPower::wired || battery.power == ExternalPower::wireless;
}

// Full: said so, or external power on, not charging and a level of 100.
bool is_full(const Battery& battery);
// The charge state to show: `full` where is_full holds.
ChargeState shown_charge(const Battery& battery);
inline bool is_charging(const Battery& battery) {
  return shown_charge(battery) == ChargeState::charging;
}

// How a battery is told apart from the others of its device across polls and in the files:
// the role's name, "3" for the third, and "#" with its place for a battery without a role or
// with a role that an earlier battery of the list already has.
std::string battery_key(const std::vector<Battery>& batteries, std::size_t index);

// Whether any battery of the list is charging.
bool any_charging(const std::vector<Battery>& batteries);

}  // namespace quorrel
