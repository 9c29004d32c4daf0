#pragma once

#include <cstdint>

namespace quorrel {

// One logged battery level of a device, at whole seconds since 1970.
struct LevelObservation {
  std::uint64_t time = 0;
  std::uint8_t level = 0;

  friend bool operator==(const LevelObservation&, const LevelObservation&) = default;
};

}  // namespace quorrel
