#include "scenario.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace quorrel::scripted {

namespace {

using nlohmann::json;

std::u16string utf16(const std::string& utf8) {
  // An empty input has to leave here, as the conversion returns 0 for it, which below means an
  // error.
  if (utf8.empty()) return {};
  // The first call checks the bytes and measures the result; the second fills a buffer of exactly
  // that length. The two bytes of an accented e, for instance, become one unit.
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                         static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) throw std::invalid_argument("not UTF-8");
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                      reinterpret_cast<wchar_t*>(text.data()), length);
  return text;
}

Outcome outcome_named(const std::string& name) {
  if (name == "completes") return Outcome::completes;
  if (name == "fails") return Outcome::fails;
  if (name == "empty") return Outcome::empty;
  if (name == "never") return Outcome::never;
  if (name == "refused") return Outcome::refused;
  // Throwing makes a misspelt outcome fail the load instead of quietly running as completes.
  throw std::invalid_argument("unknown outcome " + name);
}

// An empty object gives a step that completes with no delay but still goes through the completion
// queue, as at_once is false.
Step read_step(const json& j) {
  Step step;
  if (j.contains("outcome")) step.outcome = outcome_named(j.at("outcome").get<std::string>());
  step.delay = std::chrono::milliseconds(j.value("delay_ms", 0));
  step.at_once = j.value("at_once", false);
  return step;
}

GattLookupStep read_lookup(const json& gatt, const char* key) {
  GattLookupStep lookup;
  if (!gatt.contains(key)) return lookup;
  const json& j = gatt.at(key);
  lookup.step = read_step(j);
  lookup.status = j.value("status", 0);
  lookup.count = j.value("count", 1u);
  return lookup;
}

GattReadStep read_value(const json& j) {
  GattReadStep read;
  read.step = read_step(j);
  read.status = j.value("status", 0);
  read.value = j.value("value", std::vector<std::uint8_t>{});
  return read;
}

// {"level": read, "formats": [[format, exponent, unit, namespace, description], ...] or
// "fails", "level_status" / "critical_status" / "time_status" / "power_state": read,
// "level_lookup" and "lookup": lookups}; a characteristic without its key is missing.
ServiceScript read_battery_service(const json& j) {
  ServiceScript service;
  service.level_lookup = read_lookup(j, "level_lookup");
  service.all_lookup = read_lookup(j, "lookup");
  if (j.contains("level")) {
    CharacteristicScript level;
    level.read = read_value(j.at("level"));
    if (j.contains("formats")) {
      const json& formats = j.at("formats");
      if (formats.is_string()) {
        if (formats.get<std::string>() != "fails") throw std::invalid_argument("bad formats");
        level.formats_fail = true;
      } else {
        for (const json& f : formats) {
          level.formats.push_back({f.at(0).get<std::uint8_t>(), f.at(1).get<std::int32_t>(),
                                   f.at(2).get<std::uint16_t>(), f.at(3).get<std::uint8_t>(),
                                   f.at(4).get<std::uint16_t>()});
        }
      }
    }
    service.characteristics.push_back(std::move(level));
  }
  static constexpr std::pair<const char*, std::uint16_t> kStatus[] = {
      {"level_status", 0x2BED},
      {"critical_status", 0x2BE9},
      {"time_status", 0x2BEE},
      {"power_state", 0x2A1A}};
  for (const auto& [key, uuid] : kStatus) {
    if (!j.contains(key)) continue;
    CharacteristicScript characteristic;
    characteristic.uuid = uuid;
    characteristic.read = read_value(j.at(key));
    service.characteristics.push_back(std::move(characteristic));
  }
  return service;
}

// Addresses are written as the twelve hexadecimal digits the program's ids use.
std::uint64_t read_address(const json& j) {
  const std::string text = j.at("address").get<std::string>();
  std::size_t used = 0;
  // Parsing stops at the first character that is no hexadecimal digit, so the length used must
  // match the whole text: "00:1a" stops after 2 of 5 characters and is rejected.
  const std::uint64_t address = std::stoull(text, &used, 16);
  if (used != text.size()) throw std::invalid_argument("bad address " + text);
  return address;
}

std::u16string default_id(bool le, std::uint64_t address) {
  // The longest text is 23 characters of prefix, 18 up to the dash and 17 of address, 58 in all,
  // and fits with its terminator.
  char text[64];
  std::snprintf(
      text, sizeof text, "%s00:1a:7d:00:00:01-%02x:%02x:%02x:%02x:%02x:%02x",
      le ? "BluetoothLE#BluetoothLE" : "Bluetooth#Bluetooth",
      static_cast<unsigned>(address >> 40 & 0xff), static_cast<unsigned>(address >> 32 & 0xff),
      static_cast<unsigned>(address >> 24 & 0xff), static_cast<unsigned>(address >> 16 & 0xff),
      static_cast<unsigned>(address >> 8 & 0xff), static_cast<unsigned>(address & 0xff));
  return utf16(text);
}

DeviceScript read_device(const json& j, bool le) {
  DeviceScript device;
  device.address = read_address(j);
  device.id =
      j.contains("id") ? utf16(j.at("id").get<std::string>()) : default_id(le, device.address);
  device.name = utf16(j.value("name", std::string()));
  device.connected = j.value("connected", false);
  device.paired = j.value("paired", true);
  device.appearance = j.value("appearance", std::uint16_t{0});
  device.class_of_device = j.value("class_of_device", std::uint32_t{0});
  if (j.contains("open")) device.open = read_step(j.at("open"));
  if (j.contains("gatt")) {
    const json& gatt = j.at("gatt");
    device.services = read_lookup(gatt, "services");
    if (gatt.contains("batteries")) {
      for (const json& battery : gatt.at("batteries")) {
        device.battery_services.push_back(read_battery_service(battery));
      }
    } else {
      ServiceScript service;
      service.level_lookup = read_lookup(gatt, "characteristics");
      CharacteristicScript level;
      if (gatt.contains("read")) level.read = read_value(gatt.at("read"));
      service.characteristics.assign(service.level_lookup.count, level);
      device.battery_services.assign(device.services.count, service);
    }
  }
  for (const json& name : j.value("failing", json::array())) {
    device.failing.insert(name.get<std::string>());
  }
  return device;
}

void add_scenario(const json& j, Scenario& scenario) {
  for (const json& device : j.value("le", json::array())) {
    scenario.le.push_back(read_device(device, true));
  }
  for (const json& device : j.value("classic", json::array())) {
    scenario.classic.push_back(read_device(device, false));
  }
  if (j.contains("find_all")) {
    const json& find_all = j.at("find_all");
    // Each radio's step is replaced separately, so one file may set le and a later one classic,
    // and both hold.
    if (find_all.contains("le")) scenario.find_all_le = read_step(find_all.at("le"));
    if (find_all.contains("classic")) scenario.find_all_classic = read_step(find_all.at("classic"));
  }
}

}  // namespace

std::optional<Scenario> load_scenarios(std::wstring_view paths) {
  Scenario scenario;
  try {
    while (!paths.empty()) {
      // Without a further separator the piece runs to the end. "a.json;b.json" gives end 6 and
      // drops 7 characters, then "b.json" gives end 6 and drops the remaining 6.
      const std::size_t end = std::min(paths.find(L';'), paths.size());
      const std::wstring path(paths.substr(0, end));
      paths.remove_prefix(std::min(end + 1, paths.size()));
      // Empty pieces are skipped, so a list with no paths yields an empty scenario, not a failure.
      if (path.empty()) continue;
      std::ifstream in(std::filesystem::path(path), std::ios::binary);
      if (!in) return std::nullopt;
      add_scenario(json::parse(in), scenario);
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return scenario;
}

}  // namespace quorrel::scripted
