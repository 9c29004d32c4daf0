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

constexpr std::array<std::string_view, 7> kFields = {"name", "id",    "kind",      "le",
                                                     "connected", "level", "unreadable"};

struct FakeDevice {
  std::string name;
  std::optional<std::string> id;
  DeviceKind kind = DeviceKind::other;
  bool le = false;
  bool connected = true;
  std::optional<std::uint8_t> level;
  bool unreadable = false;
};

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
  }
  return false;
}

std::optional<FakeDevice> read_element(const JsonDocument& document, const Json& element,
                                       const std::string& pointer) {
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

DeviceReading to_reading(FakeDevice device) {
  DeviceReading reading;
  reading.id = device.id ? std::move(*device.id) : "fake-" + to_lower_unicode(device.name);
  reading.name = std::move(device.name);
  reading.kind = device.kind;
  reading.le = device.le;
  reading.connected = device.connected;
  if (device.unreadable) {
    reading.battery = BatteryState::unreadable();
  } else if (device.level) {
    reading.battery = BatteryState::make_level(std::min<std::uint8_t>(*device.level, 100));
  } else {
    reading.battery = BatteryState::not_reported();
  }
  return reading;
}

}  // namespace

std::optional<std::vector<DeviceReading>> parse_fake_devices(std::string_view description) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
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
  if (!text || !is_valid_utf8(*text)) return std::nullopt;
  return parse_fake_devices(*text);
}

}  // namespace quorrel
