/*
 * Turns a status report into JSON text by appending to one string, with line breaks and
 * indentation written out by hand in the literals. status_json writes the outer object and calls
 * append_device for each device, which in turn calls append_battery for each battery. Values that
 * are not known become null instead of being left out, so each object has the same keys.
 * ascii_json is a separate second step that works on finished JSON.
 */
#include "core/status/status_json.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "core/base/iso_time.h"
#include "core/base/json_write.h"
#include "core/text/text.h"

namespace quorrel {
namespace {

// For texts that come from a device or the user. The round trip through UTF-16 is what replaces
// bad sequences, and it is taken only when the check fails.
void append_text(std::string& out, std::string_view text) {
  if (is_valid_utf8(text)) {
    append_json_string(out, text);
  } else {
    append_json_string(out, utf16_to_utf8(utf8_to_utf16(text)));
  }
}

// std::to_string promotes a std::uint8_t to int, so a level of 80 is written as 80 and not as the
// character with that code.
template <typename Number>
void append_number_or_null(std::string& out, const std::optional<Number>& value) {
  out += value ? std::to_string(*value) : "null";
}

void append_time_or_null(std::string& out, std::optional<std::uint64_t> time) {
  if (time) {
    append_json_string(out, iso_utc_time(*time));
  } else {
    out += "null";
  }
}

// The connection is checked first, so a battery state still held for a disconnected device is not
// reported as current.
std::string_view device_state(const Device& device) {
  if (!device.connected) return "disconnected";
  switch (device.battery.tag) {
    case BatteryState::Tag::Level: return "level";
    case BatteryState::Tag::NotReported: return "not_reported";
    case BatteryState::Tag::Unreadable: break;
  }
  return "unreadable";
}

std::optional<std::uint8_t> level_of(const BatteryState& state) {
  if (!state.has_level()) return std::nullopt;
  return state.level;
}

// The batteries of the latest poll; a device that reports only its headline has that one.
std::vector<Battery> polled_batteries(const Device& device) {
  if (!device.connected) return {};
  if (!device.batteries.empty()) return device.batteries;
  // Only the state is filled in; role, power and the minutes keep the defaults of Battery.
  Battery headline;
  headline.state = device.battery;
  return {headline};
}

void append_battery(std::string& out, const std::vector<Battery>& batteries, std::size_t index) {
  const Battery& battery = batteries[index];
  const std::string_view role = role_name(battery.role);
  out += "        {\n          \"key\": ";
  append_json_string(out, battery_key(batteries, index));
  out += ",\n          \"role\": ";
  // An ordinal battery is told apart by its number: the second one could have role "ordinal" and
  // number 2. Batteries of other roles have number null, and a role without a name is null too.
  if (battery.role == BatteryRole::ordinal) {
    append_json_string(out, "ordinal");
  } else if (role.empty()) {
    out += "null";
  } else {
    append_json_string(out, role);
  }
  out += ",\n          \"number\": ";
  append_number_or_null(out, battery.role == BatteryRole::ordinal
                                 ? std::optional<unsigned>(battery.ordinal)
                                 : std::nullopt);
  out += ",\n          \"level\": ";
  append_number_or_null(out, level_of(battery.state));
  out += ",\n          \"charge\": ";
  append_json_string(out, charge_name(shown_charge(battery)));
  out += ",\n          \"power\": ";
  append_json_string(out, power_name(battery.power));
  out += ",\n          \"minutes_to_empty\": ";
  append_number_or_null(out, battery.minutes_to_empty);
  out += ",\n          \"minutes_to_full\": ";
  append_number_or_null(out, battery.minutes_to_full);
  out += "\n        }";
}

void append_device(std::string& out, const StatusReport& report, const Device& device) {
  out += "    {\n      \"id\": ";
  append_text(out, device.id);
  out += ",\n      \"name\": ";
  append_text(out, shown_name(report, device));
  out += ",\n      \"system_name\": ";
  append_text(out, device.name);
  out += ",\n      \"kind\": ";
  append_json_string(out, kind_name(device.kind));
  out += ",\n      \"connected\": ";
  out += device.connected ? "true" : "false";
  out += ",\n      \"state\": ";
  append_json_string(out, device_state(device));
  out += ",\n      \"level\": ";
  // Null for a disconnected device, whose older value is still given by last_level below.
  append_number_or_null(out, device.connected ? level_of(device.battery) : std::nullopt);
  out += ",\n      \"last_level\": ";
  append_number_or_null(out, device.last_level);
  out += ",\n      \"last_seen\": ";
  // A last_seen of 0 stands for no known time and becomes null, not a date in 1970.
  append_time_or_null(out, device.last_seen != 0 ? std::optional(device.last_seen) : std::nullopt);
  out += ",\n      \"empty_at\": ";
  const auto empty_at = report.empty_at.find(device.id);
  append_time_or_null(out, empty_at != report.empty_at.end() && device.connected
                               ? std::optional(empty_at->second)
                               : std::nullopt);
  // One list feeds both "charging" and the array, so the two cannot disagree.
  const std::vector<Battery> batteries = polled_batteries(device);
  out += ",\n      \"charging\": ";
  out += any_charging(batteries) ? "true" : "false";
  out += ",\n      \"batteries\": [";
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    out += i == 0 ? "\n" : ",\n";
    append_battery(out, batteries, i);
  }
  out += batteries.empty() ? "]" : "\n      ]";
  out += "\n    }";
}

void append_escape(std::string& out, char32_t unit) {
  char escape[16];
  std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(unit));
  out += escape;
}

}  // namespace

std::string ascii_json(std::string_view json) {
  std::string out;
  out.reserve(json.size());
  for (std::size_t pos = 0; pos < json.size();) {
    if (static_cast<unsigned char>(json[pos]) < 0x80) {
      out += json[pos++];
      continue;
    }
    const char32_t cp = next_code_point(json, pos);
    if (cp >= 0x10000) {
      append_escape(out, 0xD800 + ((cp - 0x10000) >> 10));
      append_escape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      append_escape(out, cp);
    }
  }
  return out;
}

std::string status_json(const StatusReport& report) {
  std::string out = "{\n  \"version\": " + std::to_string(kStatusFormatVersion);
  out += ",\n  \"time\": ";
  append_json_string(out, iso_utc_time(report.now));
  out += ",\n  \"devices\": [";
  for (std::size_t i = 0; i < report.devices.size(); ++i) {
    // The comma goes before each element but the first, so none is left trailing.
    out += i == 0 ? "\n" : ",\n";
    append_device(out, report, report.devices[i]);
  }
  out += report.devices.empty() ? "]" : "\n  ]";
  out += "\n}\n";
  return out;
}

}  // namespace quorrel
