/*
 * Maps battery enums to names and back, and derives what is shown or stored from a battery's raw
 * fields. Roles are searched for in a table of pairs, while charge and power names are indexed by
 * the enum's value and so depend on the order of its enumerators. is_full feeds shown_charge,
 * through which any_charging asks its question, so a battery counted as full does not count as
 * charging.
 */
#include "core/devices/battery.h"

#include <array>
#include <utility>

namespace quorrel {
namespace {

constexpr std::array<std::pair<BatteryRole, std::string_view>, 8> kRoleNames = {{
    {BatteryRole::main, "main"},
    {BatteryRole::left, "left"},
    {BatteryRole::right, "right"},
    {BatteryRole::front, "front"},
    {BatteryRole::back, "back"},
    {BatteryRole::internal, "internal"},
    {BatteryRole::external, "external"},
    {BatteryRole::case_, "case"},
}};

// Position is meaning here: each name stands at the value of its enumerator. One added to
// ChargeState without a name at the same place would make charge_name read the wrong entry or past
// the end.
constexpr std::array<std::string_view, 4> kChargeNames = {"unknown", "charging", "discharging",
                                                          "full"};
constexpr std::array<std::string_view, 4> kPowerNames = {"unknown", "none", "wired", "wireless"};

// The index of an exact, case-sensitive match becomes the enum value, the reverse of the indexing
// in charge_name and power_name.
template <typename Enum, std::size_t N>
std::optional<Enum> parse_from(const std::array<std::string_view, N>& names,
                               std::string_view name) {
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

// The empty answer for a role outside the table is relied on by battery_key, which then falls back
// to the battery's place.
std::string_view role_name(BatteryRole role) {
  for (const auto& [known, name] : kRoleNames) {
    if (known == role) return name;
  }
  return {};
}

std::optional<BatteryRole> parse_role_name(std::string_view name) {
  for (const auto& [role, known] : kRoleNames) {
    if (known == name) return role;
  }
  return std::nullopt;
}

std::string_view charge_name(ChargeState charge) {
  return kChargeNames[static_cast<std::size_t>(charge)];
}

std::optional<ChargeState> parse_charge_name(std::string_view name) {
  return parse_from<ChargeState>(kChargeNames, name);
}

std::string_view power_name(ExternalPower power) {
  return kPowerNames[static_cast<std::size_t>(power)];
}

std::optional<ExternalPower> parse_power_name(std::string_view name) {
  return parse_from<ExternalPower>(kPowerNames, name);
}

// A device that says it is charging is believed even at 100. With wired power and a level of 100,
// an unknown or discharging state counts as full.
bool is_full(const Battery& battery) {
  if (battery.charge == ChargeState::full) return true;
  return has_external_power(battery) && battery.charge != ChargeState::charging &&
         battery.state.has_level() && battery.state.level >= 100;
}

ChargeState shown_charge(const Battery& battery) {
  return is_full(battery) ? ChargeState::full : battery.charge;
}

// The roles left, left, none give "left", "#2" and "#3". The first holder of a name keeps it and
// later ones get their one-based place, so their keys change if the list is reordered. The index
// must be inside the list, as it is not checked.
std::string battery_key(const std::vector<Battery>& batteries, std::size_t index) {
  const auto own = [&](std::size_t i) -> std::string {
    const Battery& battery = batteries[i];
    if (battery.role == BatteryRole::ordinal) return std::to_string(battery.ordinal);
    return std::string(role_name(battery.role));
  };
  const std::string key = own(index);
  bool taken = key.empty();
  for (std::size_t i = 0; i < index && !taken; ++i) taken = own(i) == key;
  if (!taken) return key;
  std::string place(1, '#');
  place += std::to_string(index + 1);
  return place;
}

bool any_charging(const std::vector<Battery>& batteries) {
  for (const Battery& battery : batteries) {
    if (is_charging(battery)) return true;
  }
  return false;
}

}  // namespace quorrel
