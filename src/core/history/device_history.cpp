/*
 * Turns the device list into JSON text and back, and keeps it in the file at `devices_path()`.
 * Reading goes down from the top array to device records, their fields and the nested batteries,
 * with each field chosen by its position in a name table. A value that cannot be read makes its
 * record fail, and one failed record rejects the whole text. Writing spells out the same field
 * names as literals, so a change to the tables has to be made in the serializer too.
 */
#include "core/history/device_history.h"

#include <array>

#include "core/base/json_read.h"
#include "core/base/json_write.h"
#include "core/base/system.h"
#include "core/devices/device_json.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {
namespace {

// The seven fields every version writes, then the batteries after the first, a key that only
// a device with more batteries has and that older versions skip.
constexpr std::array<std::string_view, 8> kFields = {"id",         "name",      "kind",  "le",
                                                     "last_level", "last_seen", "armed", "batteries"};
// Counts the fields from `id` to `armed`, so `batteries`, at index 7, can be stored only in the
// object form of a record.
constexpr std::size_t kArrayFields = 7;
// The positions here are the case numbers in `read_battery`, so the order must not change without
// them.
constexpr std::array<std::string_view, 4> kBatteryFields = {"key", "last_level", "last_seen",
                                                            "armed"};

// An empty result has two meanings, and `ok` tells them apart: null is a valid unknown level and
// sets it to true, while a value that is no number up to 255 sets it to false. A stored 80 gives
// 80 with `ok` true. The limit also keeps the cast from cutting anything off.
std::optional<std::uint8_t> level_value(const Json& value, bool& ok) {
  ok = true;
  if (value.is_null()) return std::nullopt;
  const auto level = json_unsigned(value, UINT8_MAX);
  ok = level.has_value();
  return level ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*level)) : std::nullopt;
}

std::optional<BatteryHistory> read_battery(const JsonDocument& document, const Json& record,
                                           const std::string& pointer) {
  BatteryHistory battery;
  const auto present = read_record_fields(
      document, record, pointer, kBatteryFields,
      [&](std::size_t field, const Json& value, const std::string&) {
        switch (field) {
          case 0: {
            auto key = json_string(value);
            if (!key) return false;
            battery.key = std::move(*key);
            return true;
          }
          case 1: {
            bool ok = false;
            battery.last_level = level_value(value, ok);
            return ok;
          }
          case 2: {
            const auto seconds = json_unsigned(value, UINT64_MAX);
            if (!seconds) return false;
            battery.last_seen = *seconds;
            return true;
          }
          case 3: {
            const auto flag = json_bool(value);
            if (!flag) return false;
            battery.armed = *flag;
            return true;
          }
        }
        return false;
      });
  // Only the key is required. Other fields that are absent keep the values a new `BatteryHistory`
  // starts with.
  if (!present || !(*present)[0]) return std::nullopt;
  return battery;
}

// Replaces the device's list instead of adding to it. One unreadable battery fails the whole
// field, and the batteries read before it stay in `device`, so the caller must not use the device
// after a false result.
bool read_batteries(const JsonDocument& document, const Json& value, const std::string& pointer,
                    Device& device) {
  if (!value.is_array()) return false;
  device.other_batteries.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    auto battery = read_battery(document, value[i], json_pointer_child(pointer, i));
    if (!battery) return false;
    device.other_batteries.push_back(std::move(*battery));
  }
  return true;
}

// Applies one stored field to the device; false when the value has the wrong type.
bool read_field(const JsonDocument& document, const std::string& pointer, std::size_t field,
                const Json& value, Device& device) {
  // The case numbers are positions in `kFields`. Fields of the same JSON type share a case and
  // pick their member by the index, so moving a name in the table would send its value to the
  // wrong member.
  switch (field) {
    case 0:
    case 1: {
      auto text = json_string(value);
      if (!text) return false;
      (field == 0 ? device.id : device.name) = std::move(*text);
      return true;
    }
    case 2: {
      const auto kind = json_kind(document, value, pointer);
      if (!kind) return false;
      device.kind = *kind;
      return true;
    }
    case 3:
    case 6: {
      const auto flag = json_bool(value);
      if (!flag) return false;
      (field == 3 ? device.le : device.armed) = *flag;
      return true;
    }
    case 4: {
      bool ok = false;
      device.last_level = level_value(value, ok);
      return ok;
    }
    case 5: {
      const auto seconds = json_unsigned(value, UINT64_MAX);
      if (!seconds) return false;
      device.last_seen = *seconds;
      return true;
    }
    case 7:
      return read_batteries(document, value, pointer, device);
  }
  return false;
}

std::optional<Device> read_record(const JsonDocument& document, const Json& record,
                                  const std::string& pointer) {
  // The array form ends with `armed`, as it always has.
  if (record.is_array() && record.size() > kArrayFields) return std::nullopt;
  Device device;
  const auto present = read_record_fields(
      document, record, pointer, kFields,
      [&](std::size_t field, const Json& value, const std::string& value_pointer) {
        return read_field(document, value_pointer, field, value, device);
      });
  // id and name are required.
  if (!present || !(*present)[0] || !(*present)[1]) return std::nullopt;
  return device;
}

}  // namespace

// All or nothing: a single bad record gives no list at all instead of a shorter one. An empty
// array is valid and gives an empty list, which differs from the empty optional returned on
// failure.
std::optional<std::vector<Device>> parse_device_history(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_array()) return std::nullopt;
  std::vector<Device> devices;
  devices.reserve(document->value.size());
  for (std::size_t i = 0; i < document->value.size(); ++i) {
    auto device = read_record(*document, document->value[i], json_pointer_child("", i));
    if (!device) return std::nullopt;
    devices.push_back(std::move(*device));
  }
  return devices;
}

std::string serialize_device_history(const std::vector<Device>& devices) {
  // Without this case the code below would write the brackets on two lines.
  if (devices.empty()) return "[]";
  std::string out = "[";
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const Device& d = devices[i];
    // The comma is written before every record but the first, so none trails after the last one,
    // which JSON does not allow. The batteries below follow the same pattern.
    out += i == 0 ? "\n  {\n    \"id\": " : ",\n  {\n    \"id\": ";
    append_json_string(out, d.id);
    out += ",\n    \"name\": ";
    append_json_string(out, d.name);
    out += ",\n    \"kind\": ";
    append_json_string(out, kind_name(d.kind));
    out += ",\n    \"le\": ";
    out += d.le ? "true" : "false";
    out += ",\n    \"last_level\": ";
    // `std::to_string` takes the 8-bit level as an integer, so 80 is written as the digits 80 and
    // not as a character. An unknown level becomes null, which `level_value` reads back as
    // unknown.
    out += d.last_level ? std::to_string(*d.last_level) : "null";
    out += ",\n    \"last_seen\": " + std::to_string(d.last_seen);
    out += ",\n    \"armed\": ";
    out += d.armed ? "true" : "false";
    // The key is left out when there is nothing to list, so a device without further batteries
    // keeps to the seven fields.
    if (!d.other_batteries.empty()) {
      out += ",\n    \"batteries\": [";
      for (std::size_t b = 0; b < d.other_batteries.size(); ++b) {
        const BatteryHistory& battery = d.other_batteries[b];
        out += b == 0 ? "\n      {\n        \"key\": " : ",\n      {\n        \"key\": ";
        append_json_string(out, battery.key);
        out += ",\n        \"last_level\": ";
        out += battery.last_level ? std::to_string(*battery.last_level) : "null";
        out += ",\n        \"last_seen\": " + std::to_string(battery.last_seen);
        out += ",\n        \"armed\": ";
        out += battery.armed ? "true" : "false";
        out += "\n      }";
      }
      out += "\n    ]";
    }
    out += "\n  }";
  }
  out += "\n]";
  return out;
}

// A file that cannot be read, is not UTF-8 or does not parse gives an empty list, the same as a
// stored empty one, so callers cannot tell these cases apart.
std::vector<Device> load_device_history() {
  const std::optional<std::string> text = read_file(devices_path());
  if (!text || !is_valid_utf8(*text)) return {};
  return parse_device_history(*text).value_or(std::vector<Device>{});
}

// The directory is created first so that the write has a place to go. The result comes from the
// write alone.
bool save_device_history(const std::vector<Device>& devices) {
  create_directories(data_dir());
  return write_file_atomically(devices_path(), serialize_device_history(devices));
}

}  // namespace quorrel
