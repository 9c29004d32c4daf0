/*
 * Reads a typed percentage, dropping spaces around it and percent signs after it, so "25 %" gives
 * 25.
 */
#include "core/settings/threshold.h"

namespace quorrel {

std::optional<int> threshold_from_text(std::string_view text) {
  while (!text.empty() && (text.back() == '%' || text.back() == ' ')) text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // Three digits at most, so the number cannot overflow.
  if (text.empty() || text.size() > 3) return std::nullopt;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace quorrel
