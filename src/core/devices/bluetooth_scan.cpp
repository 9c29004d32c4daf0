/*
 * Builds one list of device readings out of three passes over the BluetoothOs calls. The battery
 * map comes first, because both radio passes look up levels in it by address. The Low Energy
 * devices follow, where a GATT level beats the map, then the classic ones, which have the map
 * alone, and the classic list is merged into the first by id. A failed id listing or an unreadable
 * property of an opened device ends the scan with nothing, while a failed battery read costs only
 * that battery's level.
 */
#include "core/devices/bluetooth_scan.h"

#include <algorithm>
#include <utility>

#include "core/devices/bluetooth_kind.h"
#include "core/text/text.h"

namespace quorrel {

namespace {

constexpr std::uint8_t kMaxLevel = 100;

bool is_id_separator(char16_t c) { return c == u'\\' || c == u'&' || c == u'_'; }

int hex_value(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The exact length keeps shorter hexadecimal pieces, such as a four-digit id, from passing as an
// address, and it bounds the result to 48 bits.
std::optional<std::uint64_t> parse_address_piece(std::u16string_view piece) {
  if (piece.size() != 12) return std::nullopt;
  std::uint64_t address = 0;
  for (const char16_t c : piece) {
    const int digit = hex_value(c);
    if (digit < 0) return std::nullopt;
    address = address << 4 | static_cast<std::uint64_t>(digit);
  }
  return address;
}

// Hexadecimal digits are ASCII, so the instance ID is searched in its UTF-16 form; converting it
// to UTF-8 first (with U+FFFD for broken text) could not change which piece is found.
void add_node_level(BluetoothOs& os, const char16_t* instance_id, std::size_t length,
                    BatteryMap& map) {
  const auto address = instance_id_address(std::u16string_view(instance_id, length));
  // A second level for a known address would be ignored, so it is not asked for.
  if (!address || map.contains(*address)) return;
  const auto dev_inst = os.locate_dev_node(instance_id);
  if (!dev_inst) return;
  const auto property = os.battery_property(*dev_inst);
  // The buffer was cleared beforehand, so without the type and size checks an unwritten 0 could
  // pass for an empty battery. A level above 100 is dropped here, whereas read_gatt_battery caps
  // it.
  if (!property || property->type != kDevPropTypeByte || property->size != 1 ||
      property->bytes[0] > kMaxLevel) {
    return;
  }
  map.emplace(*address, property->bytes[0]);
}

void add_enumerator_levels(BluetoothOs& os, const char16_t* enumerator, BatteryMap& map) {
  const auto length = os.device_id_list_size(enumerator);
  if (!length || *length == 0) return;
  // If the list grows between the two calls, this one fails and the enumerator adds nothing to the
  // map; the scan goes on.
  const auto list = os.device_id_list(enumerator, *length);
  if (!list) return;
  // Every piece ends at a NUL of the list or at the string's own terminator, so it can be handed
  // on as a NUL-terminated ID in place.
  std::size_t start = 0;
  while (start < list->size()) {
    std::size_t end = list->find(u'\0', start);
    if (end == std::u16string::npos) end = list->size();
    // Empty pieces are skipped, such as the one at the list's closing NUL: "A", NUL, "B", NUL, NUL
    // gives A at 0, B at 2 and an empty piece at 4.
    if (end > start) add_node_level(os, list->data() + start, end - start, map);
    start = end + 1;
  }
}

// The outcome none means that the service or its level characteristic is absent, error that a step
// failed. The difference shows only when the map has no level either: not_reported for none,
// unreadable for error.
enum class GattOutcome : std::uint8_t { level, none, error };

struct GattRead {
  GattOutcome outcome;
  std::uint8_t level = 0;
  // Every battery of the device, the first service's first; empty when only its level is known.
  std::vector<Battery> batteries = {};
};

BatteryServiceRead parsed(const BatteryServiceValues& values) {
  BatteryServiceRead read;
  read.level = values.level;
  read.format = values.format;
  const auto bytes = [](const std::optional<std::vector<std::uint8_t>>& value) {
    return value ? GattBytes(*value) : GattBytes();
  };
  // A parser runs only on a value that was read, so an absent one leaves its field as
  // BatteryServiceRead sets it up.
  if (values.level_status) read.level_status = parse_level_status(bytes(values.level_status));
  if (values.critical_status) {
    read.critical_status = parse_critical_status(bytes(values.critical_status));
  }
  if (values.time_status) read.time_status = parse_time_status(bytes(values.time_status));
  if (values.power_state) read.power_state = parse_power_state(bytes(values.power_state));
  return read;
}

// The level does not count here. A device with a single service that gives a bare level therefore
// keeps an empty battery list.
bool says_anything(const BatteryServiceRead& read) {
  return read.format || read.level_status || read.critical_status || read.time_status ||
         read.power_state;
}

// The order of the calls is fixed: each lookup or read works on the first object the previous step
// found, and the status values of the first service must be read before it is closed.
GattRead read_gatt_battery(LeDeviceOs& device) {
  constexpr GattRead kError{GattOutcome::error};
  constexpr GattRead kNone{GattOutcome::none};
  const auto services = device.find_battery_services();
  if (!services || services->status != kGattSuccess) return kError;
  if (services->count == 0) return kNone;
  const auto characteristics = device.find_battery_level_characteristics();
  if (!characteristics || characteristics->status != kGattSuccess) return kError;
  if (characteristics->count == 0) return kNone;
  const auto value = device.read_battery_level_value();
  if (!value || value->status != kGattSuccess || value->length == 0) return kError;
  const auto first_byte = device.read_first_value_byte();
  if (!first_byte) return kError;
  BatteryServiceRead first = parsed(device.read_first_service_values());
  // The first service's values come without a level, so the byte read above is filled in. It goes
  // in uncapped, while the headline level below is held to 100: a byte of 120 becomes 100 there.
  first.level = *first_byte;
  device.close_battery_service();
  GattRead read{GattOutcome::level, std::min(*first_byte, kMaxLevel)};

  // The others, each on its own: one that fails is left out and never spoils the first.
  std::vector<BatteryServiceRead> others;
  // Service 0 was read above, so a count of 3 leaves indexes 1 and 2.
  for (std::uint32_t index = 1; index < services->count; ++index) {
    if (auto values = device.read_battery_service(index)) others.push_back(parsed(*values));
  }
  if (!others.empty() || says_anything(first)) {
    read.batteries.push_back(battery_from_service(first));
    for (const BatteryServiceRead& other : others) {
      read.batteries.push_back(battery_from_service(other));
    }
  }
  return read;
}

// The map is consulted after none as well as after error. The battery list is filled only together
// with a GATT level, so a level from the map leaves it empty.
BatteryState connected_le_battery(LeDeviceOs& device, std::uint64_t address,
                                  const BatteryMap& map, std::vector<Battery>& batteries) {
  GattRead gatt = read_gatt_battery(device);
  if (gatt.outcome == GattOutcome::level) {
    batteries = std::move(gatt.batteries);
    return BatteryState::make_level(gatt.level);
  }
  if (const auto mapped = map.find(address); mapped != map.end()) {
    return BatteryState::make_level(mapped->second);
  }
  return gatt.outcome == GattOutcome::none ? BatteryState::not_reported()
                                           : BatteryState::unreadable();
}

// Nothing when a property of the opened device cannot be read, which fails the whole scan.
std::optional<DeviceReading> read_le_device(LeDeviceOs& device, const BatteryMap& map) {
  const auto address = device.bluetooth_address();
  if (!address) return std::nullopt;
  const auto status = device.connection_status();
  if (!status) return std::nullopt;
  DeviceReading reading;
  // Both radios form the id with address_text, which is what lets merge_classic_readings match a
  // device paired on both.
  reading.id = address_text(*address);
  reading.connected = *status == kConnectionConnected;
  // A device out of reach cannot be asked, and a stored level would be stale.
  reading.battery = reading.connected
                        ? connected_le_battery(device, *address, map, reading.batteries)
                        : BatteryState::unreadable();
  const auto name = device.name();
  if (!name) return std::nullopt;
  reading.name = utf16_to_utf8(*name);
  const auto appearance = device.appearance();
  if (!appearance) return std::nullopt;
  reading.kind = kind_from_appearance(*appearance);
  reading.le = true;
  return reading;
}

std::optional<DeviceReading> read_classic_device(ClassicDeviceOs& device, const BatteryMap& map) {
  const auto address = device.bluetooth_address();
  if (!address) return std::nullopt;
  const auto status = device.connection_status();
  if (!status) return std::nullopt;
  const auto name = device.name();
  if (!name) return std::nullopt;
  const auto class_of_device = device.class_of_device();
  if (!class_of_device) return std::nullopt;
  DeviceReading reading;
  reading.id = address_text(*address);
  reading.name = utf16_to_utf8(*name);
  reading.kind = kind_from_class_of_device(*class_of_device);
  reading.connected = *status == kConnectionConnected;
  reading.le = false;
  // The map is consulted whether or not the device is connected, unlike on the Low Energy side. A
  // missing entry means not reported, since there is no read of the device's own that could have
  // failed.
  const auto mapped = map.find(*address);
  reading.battery =
      mapped != map.end() ? BatteryState::make_level(mapped->second) : BatteryState::not_reported();
  return reading;
}

// Opens and reads every paired device of the radio; a device that does not open is left out.
template <class Open, class Read>
std::optional<std::vector<DeviceReading>> read_paired_devices(BluetoothOs& os, BluetoothRadio radio,
                                                              Open open, Read read) {
  const auto ids = os.paired_device_ids(radio);
  if (!ids) return std::nullopt;
  std::vector<DeviceReading> readings;
  readings.reserve(ids->size());
  for (const std::u16string& id : *ids) {
    // The device is owned by this iteration and released at its end, so the paired devices are
    // open one at a time.
    const auto device = open(id);
    if (!device) continue;
    auto reading = read(*device);
    if (!reading) return std::nullopt;
    readings.push_back(std::move(*reading));
  }
  return readings;
}

}  // namespace

std::optional<std::uint64_t> instance_id_address(std::u16string_view instance_id) {
  std::size_t end = instance_id.size();
  // Pieces are tried from the end backwards, with end moving onto the separator before the piece
  // just rejected. In "DEV_001122AABBCC\8&1&0_C1" the pieces C1, 0, 1 and 8 fail before
  // 001122AABBCC is returned. An empty ID fails on the first round.
  for (;;) {
    std::size_t start = end;
    while (start > 0 && !is_id_separator(instance_id[start - 1])) --start;
    if (const auto address = parse_address_piece(instance_id.substr(start, end - start))) {
      return address;
    }
    if (start == 0) return std::nullopt;
    end = start - 1;
  }
}

BatteryMap read_battery_map(BluetoothOs& os) {
  BatteryMap map;
  // The order matters: add_node_level skips a known address, so a BTHENUM level wins over a BTHLE
  // one.
  add_enumerator_levels(os, u"BTHENUM", map);
  add_enumerator_levels(os, u"BTHLE", map);
  return map;
}

std::string address_text(std::uint64_t address) {
  static constexpr char kDigits[] = "0123456789abcdef";
  // Short values are padded, so 0x1A2B3C becomes "0000001a2b3c". The bound of 16 also keeps the
  // shift at 60 or less, within the width of the type.
  std::size_t digits = 12;
  while (digits < 16 && (address >> (4 * digits)) != 0) ++digits;
  std::string text(digits, '0');
  for (std::size_t i = digits; i-- > 0; address >>= 4) text[i] = kDigits[address & 0xF];
  return text;
}

// The search covers readings appended by this same loop, so two classic readings of one id also
// end up as one entry. A replacement takes the whole reading, name, kind and le included, even
// when the classic one has no level either.
void merge_classic_readings(std::vector<DeviceReading>& readings,
                            std::vector<DeviceReading> classic) {
  for (DeviceReading& reading : classic) {
    const auto match = std::find_if(readings.begin(), readings.end(),
                                    [&](const DeviceReading& r) { return r.id == reading.id; });
    if (match == readings.end()) {
      readings.push_back(std::move(reading));
    } else if (!match->battery.has_level()) {
      *match = std::move(reading);
    }
  }
}

std::optional<std::vector<DeviceReading>> scan_bluetooth(BluetoothOs& os) {
  const BatteryMap map = read_battery_map(os);
  auto readings = read_paired_devices(
      os, BluetoothRadio::low_energy, [&](std::u16string_view id) { return os.open_le_device(id); },
      [&](LeDeviceOs& device) { return read_le_device(device, map); });
  if (!readings) return std::nullopt;
  auto classic = read_paired_devices(
      os, BluetoothRadio::classic,
      [&](std::u16string_view id) { return os.open_classic_device(id); },
      [&](ClassicDeviceOs& device) { return read_classic_device(device, map); });
  if (!classic) return std::nullopt;
  merge_classic_readings(*readings, std::move(*classic));
  return readings;
}

}  // namespace quorrel
