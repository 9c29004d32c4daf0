#pragma once
// The device model: what a source reports per poll, and an entry of the device table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

enum class DeviceKind : std::uint8_t { headphones, mouse, keyboard, gamepad, other };

// The name used in every JSON file: "headphones", "mouse", ...
std::string_view kind_name(DeviceKind kind);
// Exactly one of the five names, case-sensitive.
std::optional<DeviceKind> parse_kind_name(std::string_view name);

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

struct DeviceReading {
  std::string id;
  std::string name;
  DeviceKind kind = DeviceKind::other;
  bool connected = false;
  bool le = false;
  BatteryState battery;

  friend bool operator==(const DeviceReading&, const DeviceReading&) = default;
};

class DeviceSource {
 public:
  virtual ~DeviceSource() = default;
  // The readings of one poll, or nothing when nothing is known this poll.
  virtual std::optional<std::vector<DeviceReading>> scan() = 0;
};

// One entry of the device table. The last two fields describe the latest poll only and are
// never stored.
struct Device {
  std::string id;
  std::string name;
  DeviceKind kind = DeviceKind::other;
  bool le = false;
  std::optional<std::uint8_t> last_level;
  std::uint64_t last_seen = 0;
  bool armed = true;
  BatteryState battery = BatteryState::unreadable();
  bool connected = false;

  friend bool operator==(const Device&, const Device&) = default;
};

}  // namespace quorrel
