#pragma once
// The device model: what a source reports per poll, and an entry of the device table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/battery.h"

namespace quorrel {

enum class DeviceKind : std::uint8_t { headphones, mouse, keyboard, gamepad, other };

// The name used in every JSON file: "headphones", "mouse", ...
std::string_view kind_name(DeviceKind kind);
// Exactly one of the five names, case-sensitive.
std::optional<DeviceKind> parse_kind_name(std::string_view name);

struct DeviceReading {
  std::string id;
  std::string name;
  DeviceKind kind = DeviceKind::other;
  bool connected = false;
  bool le = false;
  BatteryState battery;
  // Every battery the device publishes, the headline one first; empty when the headline is all
  // there is to know.
  std::vector<Battery> batteries = {};

  friend bool operator==(const DeviceReading&, const DeviceReading&) = default;
};

class DeviceSource {
 public:
  virtual ~DeviceSource() = default;
  // The readings of one poll, or nothing when nothing is known this poll.
  virtual std::optional<std::vector<DeviceReading>> scan() = 0;
};

// One entry of the device table. `battery`, `connected` and `batteries` describe the latest
// poll only and are never stored; `other_batteries` is the history of the batteries after the
// first, whose own history is `last_level`, `last_seen` and `armed`.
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
  std::vector<Battery> batteries = {};
  std::vector<BatteryHistory> other_batteries = {};

  friend bool operator==(const Device&, const Device&) = default;
};

}  // namespace quorrel
