#pragma once
// How long a device's battery has left, from its logged levels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/history/level_observation.h"
#include "core/text/language.h"

namespace quorrel {

// When the battery reaches 0 %, from one device's observations (oldest first): the
// least-squares line through the current discharge run, the observations since the last charge
// (a rise beyond the bounce of the device's own readings), less a hold at 100 % on the charger.
// Never before the last observation; a level held longer than the line needs to fall a step
// lasts from there at the line's pace. Nothing unless the run, less that hold, holds at least 3
// observations spanning at least 6 hours and its line falls.
std::optional<std::uint64_t> estimate_empty_time(std::span<const LevelObservation> observations);

// "about 5 h left" below 48 hours, "about 3 days left" from there, each rounded to the nearest
// unit; nothing when `empty_at` is not after `now`.
std::optional<std::string> time_left_text(Language language, std::uint64_t empty_at,
                                          std::uint64_t now);

}  // namespace quorrel
