#pragma once
// The user's own names for devices, in device_names.json beside devices.json (which keeps the
// system's names):
//   {
//     "names": {
//       "001a7dda7113": "Kitchen headset"
//     }
//   }
// Read strictly (any fault gives no names at all, and the file is left as it is), written whole
// through an atomic replace, and members a later version added are kept as they were.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

struct DeviceNames {
  std::map<std::string, std::string, std::less<>> names;  // by device id, none empty
  // The members of the top-level object this version does not know: key and JSON text.
  std::vector<std::pair<std::string, std::string>> unknown;

  friend bool operator==(const DeviceNames&, const DeviceNames&) = default;
};

// Nothing when the text is not a valid names file: not one object, "names" not an object of
// strings, an empty name, a repeated key at either level.
std::optional<DeviceNames> parse_device_names(std::string_view text);
// Pretty JSON with two-space indentation, the names in id order, the unknown members after them
// in key order, each as compact JSON.
std::string serialize_device_names(const DeviceNames& names);

// The name given, trimmed of white space at both ends; an empty result removes the user's name,
// and the device goes by the system's again.
void set_device_name(DeviceNames& names, const std::string& id, std::string_view name);

// Never fails: a missing or invalid file gives no names.
DeviceNames load_device_names();
// Creates the data folder and replaces the file whole; false when it was not replaced.
bool save_device_names(const DeviceNames& names);

}  // namespace quorrel
