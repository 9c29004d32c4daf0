#include "core/update/transfer_pace.h"

#include <algorithm>

namespace quorrel {
namespace {

// Products of two 64-bit values, exact; the limits come from the configuration and the server,
// and none of them may wrap a deadline into the past or a required rate into nothing.
using Wide = unsigned __int128;

std::uint64_t saturated(Wide value) {
  return value > UINT64_MAX ? UINT64_MAX : static_cast<std::uint64_t>(value);
}

std::uint64_t saturated_add(std::uint64_t a, std::uint64_t b) {
  return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

}  // namespace

TransferLimits limits_for_size(std::uint64_t size, std::uint64_t base_deadline_ms,
                               std::uint64_t min_bytes_per_second, std::uint64_t rate_window_ms) {
  const Wide rate = std::max<std::uint64_t>(min_bytes_per_second, 1);
  const Wide transfer_ms = (Wide{size} * 1000 + rate - 1) / rate;
  return TransferLimits{saturated_add(base_deadline_ms, saturated(transfer_ms)),
                        min_bytes_per_second, rate_window_ms};
}

TransferPace::TransferPace(const TransferLimits& limits, std::uint64_t start_ms)
    : limits_(limits),
      deadline_at_(saturated_add(start_ms, limits.deadline_ms)),
      window_start_(start_ms) {}

bool TransferPace::record(std::uint64_t bytes, std::uint64_t now_ms) {
  if (now_ms >= deadline_at_) return false;
  const std::uint64_t window = limits_.rate_window_ms;
  // A clock read before the window's start counts in it.
  if (window > 0 && now_ms > window_start_ && now_ms - window_start_ >= window) {
    // The window that ended first is judged by what it carried; every later one that ended
    // before these bytes came carried nothing, which only a minimum rate of 0 lets pass.
    const Wide required = Wide{limits_.min_bytes_per_second} * window;
    if (Wide{window_bytes_} * 1000 < required) return false;
    const std::uint64_t ended = (now_ms - window_start_) / window;
    if (ended > 1 && required > 0) return false;
    window_start_ += ended * window;  // at most now_ms, so it cannot wrap
    window_bytes_ = 0;
  }
  window_bytes_ = saturated_add(window_bytes_, bytes);
  return true;
}

std::uint64_t TransferPace::wait_budget_ms(std::uint64_t now_ms) const {
  if (now_ms >= deadline_at_) return 0;
  const std::uint64_t left = deadline_at_ - now_ms;
  return limits_.rate_window_ms > 0 ? std::min(left, limits_.rate_window_ms) : left;
}

}  // namespace quorrel
