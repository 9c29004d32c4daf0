#pragma once
// What the scripted Windows Runtime answers: the paired devices of each radio and how every
// asynchronous call about them behaves. Read from JSON files named by the test.

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel::scripted {

enum class Outcome : std::uint8_t {
  completes,  // with its result
  fails,      // AsyncStatus.Error
  empty,      // completes, but with no object
  never,      // stays started until cancelled
  refused,    // the call that would start it returns an error and no operation
};

// One asynchronous call.
struct Step {
  Outcome outcome = Outcome::completes;
  std::chrono::milliseconds delay{0};
  bool at_once = false;  // handed out already finished
};

// GetGattServicesForUuidAsync or GetCharacteristicsForUuidAsync.
struct GattLookupStep {
  Step step;
  std::int32_t status = 0;  // GattCommunicationStatus
  std::uint32_t count = 1;
};

struct GattReadStep {
  Step step;
  std::int32_t status = 0;
  std::vector<std::uint8_t> value;
};

// A Characteristic Presentation Format as the Runtime hands it out.
struct PresentationFormatScript {
  std::uint8_t format_type = 0;
  std::int32_t exponent = 0;
  std::uint16_t unit = 0;
  std::uint8_t name_space = 0;
  std::uint16_t description = 0;
};

// One characteristic of a Battery Service: its UUID's 16-bit number, its read, and the
// presentation formats it carries (or a failing PresentationFormats getter).
struct CharacteristicScript {
  std::uint16_t uuid = 0x2A19;
  GattReadStep read;
  std::vector<PresentationFormatScript> formats;
  bool formats_fail = false;
};

// One Battery Service instance: its lookup of the Battery Level characteristic, its lookup of
// every characteristic, and those characteristics.
struct ServiceScript {
  GattLookupStep level_lookup;  // count unused: the Battery Level characteristics are counted
  GattLookupStep all_lookup;
  std::vector<CharacteristicScript> characteristics;
};

struct DeviceScript {
  std::u16string id;  // the DeviceInformation Id
  std::uint64_t address = 0;
  std::u16string name;
  bool connected = false;
  bool paired = true;
  std::uint16_t appearance = 0;       // Low Energy
  std::uint32_t class_of_device = 0;  // classic
  Step open;                          // FromIdAsync
  GattLookupStep services{{}, 0, 0};  // count unused: the services are counted
  // The device's Battery Services: from "gatt"."batteries", one per entry, or else the older
  // form's "services" count of alike services, each with "characteristics" Battery Level
  // characteristics that read as "read" says.
  std::vector<ServiceScript> battery_services;
  // Property getters that fail: "address", "connection_status", "name", "appearance",
  // "class_of_device".
  std::set<std::string> failing;

  bool fails(const char* property) const { return failing.contains(property); }
};

struct Scenario {
  std::vector<DeviceScript> le;
  std::vector<DeviceScript> classic;
  Step find_all_le;
  Step find_all_classic;
};

// The scenarios in the files of a ';'-separated list, their devices appended in order (the
// find_all steps of the last file that gives them); nothing when any file is unreadable.
std::optional<Scenario> load_scenarios(std::wstring_view paths);

}  // namespace quorrel::scripted
