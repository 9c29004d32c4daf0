#pragma once
// The warning threshold's range and how a typed entry reads, shared by the settings card and
// the accessibility provider's value pattern.

#include <optional>
#include <string_view>

namespace quorrel {

inline constexpr int kMinThreshold = 5;
inline constexpr int kMaxThreshold = 50;

// A value box entry such as "25" or "25%", as a number; nothing for text that is not a whole
// number. The range is not checked.
std::optional<int> threshold_from_text(std::string_view text);

}  // namespace quorrel
