#pragma once
// The Battery Service's values as a device sends them, and how a battery is put together from
// what one service instance gave. Layouts as the Bluetooth SIG publishes them: the
// Characteristic Presentation Format descriptor in the Core Specification (Vol 3, Part G,
// 3.3.3.5), its descriptions in Assigned Numbers (GATT Namespace Descriptors), Battery Level
// Status, Critical Status and Time Status in the GATT Specification Supplement
// (org.bluetooth.characteristic.battery_level_status, battery_critical_status,
// battery_time_status), and the withdrawn Battery Power State in its old characteristic
// definition (org.bluetooth.characteristic.battery_power_state). Every parser takes any bytes:
// a value too short for what its flags announce is refused whole, bytes after the last field
// and reserved bits are ignored, as the SIG asks of a client.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "core/devices/battery.h"

namespace quorrel {

using GattBytes = std::span<const std::uint8_t>;

// 0x2904: format u8, exponent s8, unit u16, namespace u8, description u16, little-endian.
struct PresentationFormat {
  std::uint8_t format = 0;
  std::int8_t exponent = 0;
  std::uint16_t unit = 0;
  std::uint8_t name_space = 0;
  std::uint16_t description = 0;

  friend bool operator==(const PresentationFormat&, const PresentationFormat&) = default;
};
std::optional<PresentationFormat> parse_presentation_format(GattBytes bytes);

// The role a description of the SIG's namespace (0x01) gives, and the ordinal under
// BatteryRole::ordinal. Descriptions this program has no role for (top, backup, flash, ...),
// unknown ones and those of other namespaces give none: the battery is shown without a name
// rather than with a guessed one.
std::pair<BatteryRole, std::uint8_t> role_from_presentation(std::uint8_t name_space,
                                                            std::uint16_t description);

// Two-bit "no / yes / unknown" fields; the reserved value 3 reads as unknown.
enum class Tristate : std::uint8_t { no, yes, unknown };
enum class ChargeLevel : std::uint8_t { unknown, good, low, critical };
enum class LevelStatusCharge : std::uint8_t { unknown, charging, discharging_active,
                                              discharging_inactive };

// 0x2BED.
struct LevelStatus {
  bool battery_present = false;
  Tristate wired_power = Tristate::unknown;
  Tristate wireless_power = Tristate::unknown;
  LevelStatusCharge charge = LevelStatusCharge::unknown;
  ChargeLevel charge_level = ChargeLevel::unknown;
  std::uint8_t charging_type = 0;   // bits 9-11
  std::uint8_t charging_fault = 0;  // bits 12-14: battery, external power, other
  std::optional<std::uint16_t> identifier;
  std::optional<std::uint8_t> level;
  // From the additional status, when present.
  std::optional<Tristate> service_required;
  std::optional<bool> battery_fault;

  friend bool operator==(const LevelStatus&, const LevelStatus&) = default;
};
std::optional<LevelStatus> parse_level_status(GattBytes bytes);

// 0x2BE9.
struct CriticalStatus {
  bool critical = false;
  bool immediate_service = false;

  friend bool operator==(const CriticalStatus&, const CriticalStatus&) = default;
};
std::optional<CriticalStatus> parse_critical_status(GattBytes bytes);

// 0x2BEE, in minutes; an unknown time is absent, and "more than 0xFFFFFD" stays 0xFFFFFE.
inline constexpr std::uint32_t kMinutesMoreThanShown = 0xFFFFFE;
struct TimeStatus {
  std::optional<std::uint32_t> until_discharged;
  std::optional<std::uint32_t> until_discharged_on_standby;
  std::optional<std::uint32_t> until_recharged;

  friend bool operator==(const TimeStatus&, const TimeStatus&) = default;
};
std::optional<TimeStatus> parse_time_status(GattBytes bytes);

// 0x2A1A: four 2-bit fields from bit 0: present, discharging, charging, level. Each field
// 0 unknown, 1 not supported (for charging: not chargeable), 2 no (level: good), 3 yes (level:
// critically low).
struct PowerState {
  std::uint8_t present = 0;
  std::uint8_t discharging = 0;
  std::uint8_t charging = 0;
  std::uint8_t level = 0;

  friend bool operator==(const PowerState&, const PowerState&) = default;
};
std::optional<PowerState> parse_power_state(GattBytes bytes);

// What one Battery Service instance gave this poll; a characteristic that is missing or whose
// read failed is absent.
struct BatteryServiceRead {
  std::optional<std::uint8_t> level;  // 0x2A19's first byte
  std::optional<PresentationFormat> format;
  std::optional<LevelStatus> level_status;
  std::optional<CriticalStatus> critical_status;
  std::optional<TimeStatus> time_status;
  std::optional<PowerState> power_state;
};

// The battery those values describe. The level is 0x2A19's, else Level Status's own, capped at
// 100; with neither it is unreadable. Level Status speaks for the charge state and external
// power before Power State does; the critical and service flags come from either.
Battery battery_from_service(const BatteryServiceRead& read);

}  // namespace quorrel
