#pragma once
// Apple's "proximity pairing" message: what AirPods and Beats headphones broadcast about their
// batteries in the manufacturer-specific data of their advertisements (company 0x004C). Apple
// publishes no description; the layout below is the one public write-ups agree on (the
// "Proximity Pairing Message" notes of an open AirPods client for Android and Linux, the
// "ble-proximity-pairing" notes of another for Linux, and a table of Apple's manufacturer data
// built on "Handoff All Your Privacy", PETS 2019, and "Discontinued Privacy", PETS 2020), and
// where they disagree the choice is said beside the field. Only the clear-text head is read: what
// follows the lid byte is encrypted.
//
// The bytes given to the parser are the section's data after the company id, as Windows hands
// them out (BluetoothLEManufacturerData keeps the company id apart from its Data).

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace quorrel {

using BroadcastBytes = std::span<const std::uint8_t>;

inline constexpr std::uint16_t kAppleCompanyId = 0x004C;

// Every offset into the message, in one place.
namespace proximity_layout {
inline constexpr std::size_t type = 0;       // 0x07
inline constexpr std::size_t length = 1;     // bytes after this one
inline constexpr std::size_t prefix = 2;     // 0x01 once paired, 0x00 in pairing mode
inline constexpr std::size_t model = 3;      // two bytes, see ProximityModel
inline constexpr std::size_t status = 5;     // which pod is primary, in case, in ear
// Two level nibbles, the low one the primary pod's: so two write-ups; the PETS-based table
// reads the high one as the left pod's, which is the same while the right pod is primary.
inline constexpr std::size_t pods = 6;
// High nibble the case's level, low the charging bits: so two write-ups; the PETS-based table
// has the nibbles the other way round.
inline constexpr std::size_t case_byte = 7;
inline constexpr std::size_t lid = 8;
// The shortest message that holds every field read; longer ones are read the same.
inline constexpr std::size_t minimum_size = lid + 1;

inline constexpr std::uint8_t message_type = 0x07;
inline constexpr std::uint8_t paired_prefix = 0x01;

// Status bits. Which pod is primary and "both in the case" are in every write-up; the in-ear
// bits follow the Linux client's notes, which say they swap when the primary pod is in the case
// (not read here: a pod in the case is shown in the case).
inline constexpr std::uint8_t primary_in_ear = 1u << 1;
inline constexpr std::uint8_t both_in_case = 1u << 2;
inline constexpr std::uint8_t secondary_in_ear = 1u << 3;
inline constexpr std::uint8_t one_in_case = 1u << 4;
inline constexpr std::uint8_t primary_is_left = 1u << 5;
inline constexpr std::uint8_t primary_in_case = 1u << 6;

// Charging bits, in the low nibble of the case byte.
inline constexpr std::uint8_t primary_charging = 1u << 0;
inline constexpr std::uint8_t secondary_charging = 1u << 1;
inline constexpr std::uint8_t case_charging = 1u << 2;
}  // namespace proximity_layout

// The model as the two bytes read in order, which is the product id of the device's Device ID
// record (the one Windows shows as PID) read little-endian: bytes 0x0E 0x20 are product 0x200E.
// The write-ups print the same two bytes as a big-endian 0x0E20.
struct ProximityModel {
  std::uint16_t product_id = 0;
  std::string_view name;
  bool two_pods = true;  // earbuds with a case; false for headphones with one battery
};

// The models this program knows, or nothing. Unknown models are not read: their layout may differ.
std::optional<ProximityModel> find_proximity_model(std::uint16_t product_id);
std::span<const ProximityModel> proximity_models();

// A level nibble: 0 to 10 in steps of ten percent, 11 to 14 read as full, 15 as unknown.
std::optional<std::uint8_t> nibble_level(std::uint8_t nibble);

enum class PodPlace : std::uint8_t { unknown, in_case, in_ear, out };

struct PodReading {
  std::optional<std::uint8_t> level;  // approximate, in steps of ten
  bool charging = false;
  PodPlace place = PodPlace::unknown;

  friend bool operator==(const PodReading&, const PodReading&) = default;
};

struct ProximityMessage {
  std::uint16_t product_id = 0;
  PodReading left;
  PodReading right;  // a single-battery model's level is here
  PodReading case_;
  bool lid_open = false;

  friend bool operator==(const ProximityMessage&, const ProximityMessage&) = default;
};

// The message in the manufacturer data of company `company_id`, or nothing when it is none:
// another company, another message type, a message in pairing mode, one shorter than its fields
// or than its own length byte says, or a model this program does not know. Bytes after the
// fields read are ignored.
std::optional<ProximityMessage> parse_proximity_message(std::uint16_t company_id,
                                                        BroadcastBytes data);

}  // namespace quorrel
