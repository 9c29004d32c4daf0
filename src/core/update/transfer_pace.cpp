#include "core/update/transfer_pace.h"

#include <algorithm>

namespace quorrel {

TransferLimits limits_for_size(std::uint64_t size, std::uint64_t base_deadline_ms,
                               std::uint64_t min_bytes_per_second, std::uint64_t rate_window_ms) {
  const std::uint64_t rate = std::max<std::uint64_t>(min_bytes_per_second, 1);
  return TransferLimits{base_deadline_ms + (size * 1000 + rate - 1) / rate, min_bytes_per_second,
                        rate_window_ms};
}

TransferPace::TransferPace(const TransferLimits& limits, std::uint64_t start_ms)
    : limits_(limits), deadline_at_(start_ms + limits.deadline_ms), window_start_(start_ms) {}

bool TransferPace::record(std::uint64_t bytes, std::uint64_t now_ms) {
  if (now_ms >= deadline_at_) return false;
  if (limits_.rate_window_ms > 0) {
    // Windows that ended before these bytes came are judged by what they carried.
    while (now_ms - window_start_ >= limits_.rate_window_ms) {
      if (window_bytes_ * 1000 < limits_.min_bytes_per_second * limits_.rate_window_ms) {
        return false;
      }
      window_start_ += limits_.rate_window_ms;
      window_bytes_ = 0;
    }
  }
  window_bytes_ += bytes;
  return true;
}

std::uint64_t TransferPace::wait_budget_ms(std::uint64_t now_ms) const {
  if (now_ms >= deadline_at_) return 0;
  const std::uint64_t left = deadline_at_ - now_ms;
  return limits_.rate_window_ms > 0 ? std::min(left, limits_.rate_window_ms) : left;
}

}  // namespace quorrel
