/*
 * Turns a JSON array of device descriptions into the readings a device scan returns.
 * FakeSource::scan takes the text from its own value or from a file and hands it to
 * parse_fake_devices. There each element becomes a FakeDevice, filled field by field through
 * read_field and, for its batteries, read_battery_field; to_reading then settles the headline
 * level and the battery list. Reading is all or nothing: one refused device gives no readings at
 * all.
 */
#include "core/devices/fake_source.h"

#include <algorithm>
#include <array>

#include "core/base/json_read.h"
#include "core/base/system.h"
#include "core/devices/device_json.h"
#include "core/text/text.h"
#include "core/text/unicode_lower.h"

namespace quorrel {
namespace {

// A name's position is the case number in read_field, and position 0 is also the required name
// that read_element checks. The array form stops after the first seven, so a new name belongs at
// the end.
constexpr std::array<std::string_view, 9> kFields = {
    "name", "id", "kind", "le", "connected", "level", "unreadable", "batteries", "charging"};
// Positions here are the case numbers in read_battery_field, so the two must change together.
constexpr std::array<std::string_view, 10> kBatteryFields = {
    "role",     "level",           "charge",           "power",
    "critical", "service_required", "minutes_to_empty", "minutes_to_full",
    "approximate", "place"};

// One element as described, before its fields are weighed against each other. The defaults are
// what an omitted field means: a device of kind other, connected, not LE. The level is kept
// uncapped, and as an optional so that 0 differs from no level given.
struct FakeDevice {
  std::string name;
  std::optional<std::string> id;
  DeviceKind kind = DeviceKind::other;
  bool le = false;
  bool connected = true;
  std::optional<std::uint8_t> level;
  bool unreadable = false;
  std::vector<Battery> batteries;
  std::optional<bool> charging;
};

// A role name, an ordinal 1 to 255, or null for none.
bool read_role(const Json& value, Battery& battery) {
  if (value.is_null()) {
    battery.role = BatteryRole::none;
    return true;
  }
  if (value.is_number_integer() || value.is_number_unsigned()) {
    // Ordinals start at 1, so 0 is refused rather than read as no role; the limit of 255 makes the
    // cast below lossless.
    const auto ordinal = json_unsigned(value, 255);
    if (!ordinal || *ordinal == 0) return false;
    battery.role = BatteryRole::ordinal;
    battery.ordinal = static_cast<std::uint8_t>(*ordinal);
    return true;
  }
  const auto name = json_string(value);
  if (!name) return false;
  const auto role = parse_role_name(*name);
  if (!role) return false;
  battery.role = *role;
  return true;
}

// A level (capped at 100), "unreadable" or "not_reported".
bool read_battery_level(const Json& value, Battery& battery) {
  if (value.is_string()) {
    const std::string& word = value.get_ref<const std::string&>();
    if (word == "unreadable") {
      battery.state = BatteryState::unreadable();
    } else if (word == "not_reported") {
      battery.state = BatteryState::not_reported();
    } else {
      return false;
    }
    return true;
  }
  const auto level = json_unsigned(value, 255);
  if (!level) return false;
  // The cap comes before the cast: 180 is accepted and stored as 100.
  battery.state = BatteryState::make_level(static_cast<std::uint8_t>(std::min<std::uint64_t>(*level, 100)));
  return true;
}

// Reads one field of a battery entry, chosen by its position in kBatteryFields. False means the
// value is refused, and read_batteries then gives up the whole list.
bool read_battery_field(std::size_t field, const Json& value, Battery& battery) {
  switch (field) {
    case 0:
      return read_role(value, battery);
    case 1:
      return read_battery_level(value, battery);
    case 2:
    case 3: {
      const auto name = json_string(value);
      if (!name) return false;
      if (field == 2) {
        const auto charge = parse_charge_name(*name);
        if (!charge) return false;
        battery.charge = *charge;
      } else {
        const auto power = parse_power_name(*name);
        if (!power) return false;
        battery.power = *power;
      }
      return true;
    }
    case 4:
    case 5: {
      const auto flag = json_bool(value);
      if (!flag) return false;
      (field == 4 ? battery.critical : battery.service_required) = *flag;
      return true;
    }
    case 6:
    case 7: {
      // Null is accepted and leaves the estimate as the new Battery has it, the same as omitting
      // the field.
      if (value.is_null()) return true;
      const auto minutes = json_unsigned(value, 0xFFFFFD);
      if (!minutes) return false;
      (field == 6 ? battery.minutes_to_empty : battery.minutes_to_full) =
          static_cast<std::uint32_t>(*minutes);
      return true;
    }
    case 8: {
      // Earbuds read from their broadcasts, simulated.
      const auto flag = json_bool(value);
      if (!flag) return false;
      battery.approximate = *flag;
      return true;
    }
    case 9: {
      const auto name = json_string(value);
      if (!name || (*name != "in_case" && *name != "in_ear")) return false;
      battery.place = *name == "in_case" ? BatteryPlace::in_case : BatteryPlace::in_ear;
      return true;
    }
  }
  return false;
}

bool read_batteries(const JsonDocument& document, const Json& value, const std::string& pointer,
                    std::vector<Battery>& batteries) {
  // Null is refused here, unlike for id and level; an empty array is accepted and to_reading
  // treats it like an omitted list.
  if (!value.is_array()) return false;
  batteries.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    Battery battery;
    // Set before the fields are read, so an entry that gives no level counts as not reported.
    battery.state = BatteryState::not_reported();
    const auto present = read_record_fields(
        document, value[i], json_pointer_child(pointer, i), kBatteryFields,
        [&](std::size_t field, const Json& item, const std::string&) {
          return read_battery_field(field, item, battery);
        });
    if (!present) return false;
    batteries.push_back(battery);
  }
  return true;
}

// Reads one field of a device, chosen by its position in kFields. The pointer is the value's own
// place in the document, which json_kind and read_batteries need for the nested values.
bool read_field(const JsonDocument& document, const std::string& pointer, std::size_t field,
                const Json& value, FakeDevice& device) {
  switch (field) {
    case 0: {
      auto name = json_string(value);
      if (!name) return false;
      device.name = std::move(*name);
      return true;
    }
    case 1: {
      // A null id is the same as none: to_reading then makes one from the name.
      if (value.is_null()) {
        device.id.reset();
        return true;
      }
      auto id = json_string(value);
      if (!id) return false;
      device.id = std::move(*id);
      return true;
    }
    case 2: {
      const auto kind = json_kind(document, value, pointer);
      if (!kind) return false;
      device.kind = *kind;
      return true;
    }
    case 3:
    case 4:
    case 6: {
      const auto flag = json_bool(value);
      if (!flag) return false;
      (field == 3 ? device.le : field == 4 ? device.connected : device.unreadable) = *flag;
      return true;
    }
    case 5: {
      if (value.is_null()) {
        device.level.reset();
        return true;
      }
      const auto level = json_unsigned(value, 255);
      if (!level) return false;
      device.level = static_cast<std::uint8_t>(*level);
      return true;
    }
    case 7:
      return read_batteries(document, value, pointer, device.batteries);
    case 8: {
      const auto flag = json_bool(value);
      if (!flag) return false;
      device.charging = *flag;
      return true;
    }
  }
  return false;
}

std::optional<FakeDevice> read_element(const JsonDocument& document, const Json& element,
                                       const std::string& pointer) {
  // The array form keeps the seven values it always had.
  if (element.is_array() && element.size() > 7) return std::nullopt;
  FakeDevice device;
  const auto present = read_record_fields(
      document, element, pointer, kFields,
      [&](std::size_t field, const Json& value, const std::string& value_pointer) {
        return read_field(document, value_pointer, field, value, device);
      });
  // The name is required.
  if (!present || !(*present)[0]) return std::nullopt;
  return device;
}

// Settles fields that may contradict each other. The headline comes from the first that applies:
// unreadable, the device's level, the first battery's state, not reported. With level 70 and a
// first battery at 40, the headline is 70 and that battery is rewritten to 70.
DeviceReading to_reading(FakeDevice device) {
  DeviceReading reading;
  // The id is built before the next line moves the name away. A device named "Mouse" without an id
  // gets "fake-mouse", so two such devices with the same name share an id, and merge_readings
  // keeps only the first.
  reading.id = device.id ? std::move(*device.id) : "fake-" + to_lower_unicode(device.name);
  reading.name = std::move(device.name);
  reading.kind = device.kind;
  reading.le = device.le;
  reading.connected = device.connected;
  if (device.unreadable) {
    reading.battery = BatteryState::unreadable();
  } else if (device.level) {
    reading.battery = BatteryState::make_level(std::min<std::uint8_t>(*device.level, 100));
  } else if (!device.batteries.empty()) {
    reading.battery = device.batteries.front().state;
  } else {
    reading.battery = BatteryState::not_reported();
  }
  if (!device.batteries.empty()) {
    // The headline is the first battery, as a real device's first Battery Service is.
    device.batteries.front().state = reading.battery;
  } else if (device.charging) {
    // The device's charging flag counts only when no batteries are listed; it then needs a battery
    // to carry it, which takes the headline's state.
    Battery battery;
    battery.state = reading.battery;
    battery.charge = *device.charging ? ChargeState::charging : ChargeState::discharging;
    device.batteries.push_back(battery);
  }
  // A device out of reach tells nothing of its batteries.
  if (device.connected) reading.batteries = std::move(device.batteries);
  return reading;
}

}  // namespace

// An empty array gives an empty list, not a failure. The monitor treats them differently: an empty
// list empties the device table, while nothing leaves it as it was.
std::optional<std::vector<DeviceReading>> parse_fake_devices(std::string_view description) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  // Loops because more than one mark may lead the text; on a text shorter than the mark, substr
  // just returns what there is and the comparison fails.
  while (description.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    description.remove_prefix(kByteOrderMark.size());
  }
  const std::optional<JsonDocument> document = parse_json_document(description);
  if (!document || !document->value.is_array()) return std::nullopt;
  std::vector<DeviceReading> readings;
  readings.reserve(document->value.size());
  for (std::size_t i = 0; i < document->value.size(); ++i) {
    auto device = read_element(*document, document->value[i], json_pointer_child("", i));
    if (!device) return std::nullopt;
    readings.push_back(to_reading(std::move(*device)));
  }
  return readings;
}

std::optional<std::vector<DeviceReading>> FakeSource::scan() {
  const std::string_view trimmed = trim_unicode_whitespace(value_);
  if (!trimmed.empty() && trimmed.front() == '[') return parse_fake_devices(trimmed);
  const std::optional<std::string> text = read_file(std::string(trimmed));
  // A file that cannot be read or is not UTF-8 fails this scan only, since the next one reads it
  // again.
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return parse_fake_devices(*text);
}

}  // namespace quorrel
