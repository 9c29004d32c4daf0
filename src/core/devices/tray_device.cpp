#include "core/devices/tray_device.h"

#include <algorithm>

namespace quorrel {
namespace {

// FNV-1a over the two strings with a separator no UTF-8 text holds, so that ("ab", "c") and
// ("a", "bc") differ. A string that is not UTF-8 could hold the separator itself, so its two
// bytes that UTF-8 never uses are written as 0xFE and a second byte: then the separator is the
// only 0xFF hashed, whatever the strings hold, and UTF-8 strings hash as they always did, which
// keeps the GUIDs the shell already knows.
std::uint64_t fnv1a(std::uint64_t hash, std::string_view a, std::string_view b) {
  constexpr std::uint64_t kPrime = 0x100000001b3ULL;
  constexpr unsigned char kSeparator = 0xFF;
  constexpr unsigned char kEscape = 0xFE;
  const auto mix = [&](unsigned char byte) { hash = (hash ^ byte) * kPrime; };
  const auto mix_text = [&](std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= kEscape) {
        mix(kEscape);
        mix(byte - kEscape);
      } else {
        mix(byte);
      }
    }
  };
  mix_text(a);
  mix(kSeparator);
  mix_text(b);
  return hash;
}

}  // namespace

const Device* select_tray_device(const std::vector<Device>& table,
                                 const std::optional<std::string>& wanted_id) {
  if (table.empty()) return nullptr;
  if (wanted_id) {
    const auto wanted = std::find_if(table.begin(), table.end(),
                                     [&](const Device& d) { return d.id == *wanted_id; });
    if (wanted != table.end()) return &*wanted;
  }
  const auto with_level = std::find_if(table.begin(), table.end(), [](const Device& d) {
    return (d.connected && d.battery.has_level()) || d.last_level.has_value();
  });
  return with_level != table.end() ? &*with_level : &table.front();
}

std::vector<const Device*> devices_with_own_icon(const std::vector<Device>& table,
                                                 const std::optional<std::string>& wanted_id) {
  const Device* main = select_tray_device(table, wanted_id);
  std::vector<const Device*> chosen;
  for (const Device& device : table) {
    if (chosen.size() == kMaxDeviceIcons) break;
    if (&device != main && device.connected && device.battery.has_level()) {
      chosen.push_back(&device);
    }
  }
  return chosen;
}

IconGuid device_icon_guid(std::string_view device_id, std::string_view installation) {
  // Two independent 64-bit hashes make the 128 bits; then the marks of a name-based GUID
  // (version 8, variant 10) so it never collides with the shell's random ones by form.
  const std::uint64_t high = fnv1a(0xcbf29ce484222325ULL, installation, device_id);
  const std::uint64_t low = fnv1a(0x84222325cbf29ce4ULL, device_id, installation);
  IconGuid guid;
  guid.data1 = static_cast<std::uint32_t>(high >> 32);
  guid.data2 = static_cast<std::uint16_t>(high >> 16);
  guid.data3 = static_cast<std::uint16_t>((high & 0x0FFF) | 0x8000);
  for (int i = 0; i < 8; ++i) guid.data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
  guid.data4[0] = static_cast<std::uint8_t>((guid.data4[0] & 0x3F) | 0x80);
  return guid;
}

}  // namespace quorrel
