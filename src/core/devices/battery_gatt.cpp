/*
 * Decodes the Battery Service's values from raw bytes and merges those of one service instance
 * into a Battery. Each parser checks the size before it reads a field and returns nothing for a
 * value that is too short, so battery_from_service only has to ask which parts are present. The
 * merge runs in order of precedence: level and role first, then Level Status, then the sources
 * that fill a gap in the charge state or add a warning flag. The functions share constants and
 * small helpers but no changing state.
 */
#include "core/devices/battery_gatt.h"

#include <algorithm>
#include <tuple>

namespace quorrel {
namespace {

constexpr std::uint8_t kSigNamespace = 0x01;
constexpr std::uint8_t kMaxLevel = 100;
constexpr std::uint32_t kMinutesUnknown = 0xFFFFFF;

// Low byte first: 0x0D 0x01 gives 0x010D. There is no bounds check here or in u24_at, so a caller
// must have made sure of the size.
std::uint16_t u16_at(GattBytes bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

std::uint32_t u24_at(GattBytes bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<std::uint32_t>(bytes[at + 2]) << 16);
}

// Masks its argument itself, so callers can pass a shifted word with higher bits still in it.
Tristate tristate(unsigned bits) {
  switch (bits & 3u) {
    case 0:
      return Tristate::no;
    case 1:
      return Tristate::yes;
    default:
      return Tristate::unknown;
  }
}

std::optional<std::uint32_t> minutes(std::uint32_t raw) {
  if (raw == kMinutesUnknown) return std::nullopt;
  return raw;
}

// Wired is tested first and wins when both are present. None needs a clear no from both sources;
// one no beside an unknown stays unknown.
ExternalPower external_power(const LevelStatus& status) {
  if (status.wired_power == Tristate::yes) return ExternalPower::wired;
  if (status.wireless_power == Tristate::yes) return ExternalPower::wireless;
  if (status.wired_power == Tristate::no && status.wireless_power == Tristate::no) {
    return ExternalPower::none;
  }
  return ExternalPower::unknown;
}

ChargeState charge_of(const LevelStatus& status) {
  switch (status.charge) {
    case LevelStatusCharge::charging:
      return ChargeState::charging;
    case LevelStatusCharge::discharging_active:
    case LevelStatusCharge::discharging_inactive:
      return ChargeState::discharging;
    case LevelStatusCharge::unknown:
      break;
  }
  return ChargeState::unknown;
}

// Charging wins if both fields say yes. Every value other than 3 is no evidence of the opposite:
// "not charging" does not become discharging.
ChargeState charge_of(const PowerState& state) {
  if (state.charging == 3) return ChargeState::charging;
  if (state.discharging == 3) return ChargeState::discharging;
  return ChargeState::unknown;
}

}  // namespace

std::optional<PresentationFormat> parse_presentation_format(GattBytes bytes) {
  if (bytes.size() < 7) return std::nullopt;
  PresentationFormat format;
  format.format = bytes[0];
  format.exponent = static_cast<std::int8_t>(bytes[1]);
  format.unit = u16_at(bytes, 2);
  format.name_space = bytes[4];
  format.description = u16_at(bytes, 5);
  return format;
}

std::pair<BatteryRole, std::uint8_t> role_from_presentation(std::uint8_t name_space,
                                                            std::uint16_t description) {
  if (name_space != kSigNamespace) return {BatteryRole::none, 0};
  // The range check keeps the cast to one byte lossless. Zero lies outside it and ends in the
  // default case without a role.
  if (description >= 0x0001 && description <= 0x00FF) {
    return {BatteryRole::ordinal, static_cast<std::uint8_t>(description)};
  }
  switch (description) {
    case 0x0100:
      return {BatteryRole::front, 0};
    case 0x0101:
      return {BatteryRole::back, 0};
    case 0x0106:
      return {BatteryRole::main, 0};
    case 0x010D:
      return {BatteryRole::left, 0};
    case 0x010E:
      return {BatteryRole::right, 0};
    case 0x010F:
      return {BatteryRole::internal, 0};
    case 0x0110:
      return {BatteryRole::external, 0};
    default:
      return {BatteryRole::none, 0};
  }
}

std::optional<LevelStatus> parse_level_status(GattBytes bytes) {
  if (bytes.size() < 3) return std::nullopt;
  const std::uint8_t flags = bytes[0];
  const std::uint16_t power = u16_at(bytes, 1);
  LevelStatus status;
  // A power word of 0x00A3 reads as battery present, wired power yes, wireless no, charging, and a
  // good charge level. The two-bit masks also keep the enum casts below within the four
  // enumerators each type has.
  status.battery_present = (power & 1u) != 0;
  status.wired_power = tristate(power >> 1);
  status.wireless_power = tristate(power >> 3);
  status.charge = static_cast<LevelStatusCharge>((power >> 5) & 3u);
  status.charge_level = static_cast<ChargeLevel>((power >> 7) & 3u);
  status.charging_type = static_cast<std::uint8_t>((power >> 9) & 7u);
  status.charging_fault = static_cast<std::uint8_t>((power >> 12) & 7u);
  // Optional fields have no fixed offset: each one present moves the next. The level is byte 3
  // with flags 0x02 but byte 5 with 0x03, because the identifier then comes first. The size is
  // checked again before each read.
  std::size_t at = 3;
  if (flags & 0x01) {
    if (bytes.size() < at + 2) return std::nullopt;
    status.identifier = u16_at(bytes, at);
    at += 2;
  }
  if (flags & 0x02) {
    if (bytes.size() < at + 1) return std::nullopt;
    status.level = bytes[at];
    at += 1;
  }
  if (flags & 0x04) {
    if (bytes.size() < at + 1) return std::nullopt;
    // One byte holds both values: tristate takes the low two bits and the fault is bit 2. As the
    // last field read, it does not move the offset.
    status.service_required = tristate(bytes[at]);
    status.battery_fault = (bytes[at] & 0x04) != 0;
  }
  return status;
}

std::optional<CriticalStatus> parse_critical_status(GattBytes bytes) {
  if (bytes.empty()) return std::nullopt;
  return CriticalStatus{(bytes[0] & 0x01) != 0, (bytes[0] & 0x02) != 0};
}

std::optional<TimeStatus> parse_time_status(GattBytes bytes) {
  if (bytes.size() < 4) return std::nullopt;
  const std::uint8_t flags = bytes[0];
  TimeStatus status;
  status.until_discharged = minutes(u24_at(bytes, 1));
  std::size_t at = 4;
  // The standby time has to be stepped over even by a caller with no use for it, since it decides
  // where the recharge time starts: byte 7 with flags 0x03, byte 4 with 0x02.
  if (flags & 0x01) {
    if (bytes.size() < at + 3) return std::nullopt;
    status.until_discharged_on_standby = minutes(u24_at(bytes, at));
    at += 3;
  }
  if (flags & 0x02) {
    if (bytes.size() < at + 3) return std::nullopt;
    status.until_recharged = minutes(u24_at(bytes, at));
  }
  return status;
}

std::optional<PowerState> parse_power_state(GattBytes bytes) {
  if (bytes.empty()) return std::nullopt;
  // As an example, 0x3B splits into present 3, discharging 2, charging 3 and level 0, which
  // charge_of turns into charging.
  const std::uint8_t b = bytes[0];
  return PowerState{static_cast<std::uint8_t>(b & 3u), static_cast<std::uint8_t>((b >> 2) & 3u),
                    static_cast<std::uint8_t>((b >> 4) & 3u),
                    static_cast<std::uint8_t>((b >> 6) & 3u)};
}

Battery battery_from_service(const BatteryServiceRead& read) {
  Battery battery;
  const LevelStatus* status = read.level_status ? &*read.level_status : nullptr;

  // The test is for presence, not for a number above zero, so a reported 0 is kept and does not
  // fall back to Level Status. A value of 130 from either source becomes 100.
  std::optional<std::uint8_t> level = read.level;
  if (!level && status) level = status->level;
  battery.state = level ? BatteryState::make_level(std::min(*level, kMaxLevel))
                        : BatteryState::unreadable();

  // A format that was read settles the role even when it yields none; the identifier is used only
  // if there is no format at all.
  if (read.format) {
    std::tie(battery.role, battery.ordinal) =
        role_from_presentation(read.format->name_space, read.format->description);
  } else if (status && status->identifier) {
    // Level Status's identifier is a description of the SIG's namespace.
    std::tie(battery.role, battery.ordinal) =
        role_from_presentation(kSigNamespace, *status->identifier);
  }

  // This block assigns, while the later ones fill in or combine with "or", so it has to run first:
  // placed after them it would wipe out their critical and service flags.
  if (status) {
    battery.charge = charge_of(*status);
    battery.power = external_power(*status);
    battery.critical = status->charge_level == ChargeLevel::critical;
    battery.service_required = status->service_required == Tristate::yes;
  }
  if (read.power_state) {
    // Only an unknown charge state is filled in, so a discharging from Level Status stands against
    // a charging here.
    if (battery.charge == ChargeState::unknown) battery.charge = charge_of(*read.power_state);
    battery.critical = battery.critical || read.power_state->level == 3;
  }
  if (read.critical_status) {
    battery.critical = battery.critical || read.critical_status->critical;
    battery.service_required =
        battery.service_required || read.critical_status->immediate_service;
  }
  // The standby estimate is not carried over, as Battery has no field for it.
  if (read.time_status) {
    battery.minutes_to_empty = read.time_status->until_discharged;
    battery.minutes_to_full = read.time_status->until_recharged;
  }
  return battery;
}

}  // namespace quorrel
