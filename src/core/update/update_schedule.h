#pragma once
// The daily decision: whether this start launches a background update check.

#include <cstdint>
#include <optional>

#include "core/settings/settings.h"

namespace quorrel {

// More than this many seconds since the last check make the next one due.
inline constexpr std::uint64_t kUpdateCheckInterval = 86'399;

// The settings stamped with `now` when a check is due, or nothing. A stamp in the future
// (the clock was turned back) counts as a check made just now.
std::optional<Settings> stamp_if_update_check_due(Settings settings, std::uint64_t now);

}  // namespace quorrel
