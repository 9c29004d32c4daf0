#pragma once

#include <cstdint>

namespace quorrel {

// Windows file time (100-ns units since 1601) to whole seconds since 1970; 0 before 1970.
constexpr std::uint64_t unix_seconds_from_filetime(std::uint64_t ticks) {
  constexpr std::uint64_t kUnixEpoch = 116444736000000000ULL;
  return ticks < kUnixEpoch ? 0 : (ticks - kUnixEpoch) / 10000000ULL;
}

}  // namespace quorrel
