#pragma once
// The alert choices beyond the warning threshold: the critical level, "fully charged", and each
// device's own levels. They live in alerts.json beside settings.json, which keeps its seven lines.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/alerts/alert_rule.h"

namespace quorrel {

inline constexpr int kMinCritical = 1;
inline constexpr int kMaxCritical = 49;
inline constexpr std::uint8_t kDefaultCritical = 10;

// Members of the file this version does not know, as their JSON text, so that a newer version's
// choices survive an older version's save.
using UnknownMembers = std::vector<std::pair<std::string, std::string>>;

struct DeviceAlertChoice {
  std::optional<std::uint8_t> threshold = {};  // nothing: the global threshold
  std::optional<std::uint8_t> critical = {};   // nothing: the global critical level
  bool warn = true;                            // false: "Don't warn about this device"
  UnknownMembers unknown = {};

  bool is_default() const { return !threshold && !critical && warn && unknown.empty(); }
  friend bool operator==(const DeviceAlertChoice&, const DeviceAlertChoice&) = default;
};

struct AlertSettings {
  std::uint8_t critical = kDefaultCritical;
  bool notify_charged = false;
  std::optional<std::uint8_t> charged_at;  // nothing: 100; otherwise 80 or 90
  std::map<std::string, DeviceAlertChoice> devices;  // by device id
  UnknownMembers unknown;

  friend bool operator==(const AlertSettings&, const AlertSettings&) = default;
};

// The levels for one device: its own where it has them, the global ones otherwise, the critical
// level kept below the threshold (none under a threshold of 0).
AlertLevels alert_levels_for(const AlertSettings& settings, std::uint8_t global_threshold,
                             const std::string& device_id);
ChargedOption charged_option(const AlertSettings& settings);

// The record the text describes, or nothing when it is not a valid alerts file: read as strictly
// as settings.json (types, ranges, no repeated key), unknown keys kept.
std::optional<AlertSettings> parse_alert_settings(std::string_view text);
std::string serialize_alert_settings(const AlertSettings& settings);

}  // namespace quorrel
