/*
 * Converts device kinds to names and back through one table indexed by the enum's value, so the
 * table must keep the order of DeviceKind's enumerators.
 */
#include "core/devices/device.h"

#include <array>

namespace quorrel {
namespace {
constexpr std::array<std::string_view, 5> kKindNames = {"headphones", "mouse", "keyboard",
                                                        "gamepad", "other"};
}

std::string_view kind_name(DeviceKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

std::optional<DeviceKind> parse_kind_name(std::string_view name) {
  for (std::size_t i = 0; i < kKindNames.size(); ++i) {
    if (kKindNames[i] == name) return static_cast<DeviceKind>(i);
  }
  return std::nullopt;
}

}  // namespace quorrel
