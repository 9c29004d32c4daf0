#pragma once
// The pace a download must keep: a total deadline, and a minimum rate that every window of time
// must reach, so that a server that sends a byte now and then cannot keep the update process
// (and the installation lock it holds) alive for hours.

#include <cstdint>

namespace quorrel {

struct TransferLimits {
  std::uint64_t deadline_ms = 0;            // from the start of the fetch to its last byte
  std::uint64_t min_bytes_per_second = 0;   // what every window must carry on average
  std::uint64_t rate_window_ms = 0;
};

// The deadline that lets `size` bytes arrive at the minimum rate (1 byte a second at least),
// rounded up to the next millisecond, plus a fixed allowance for connecting and the first window;
// the largest value when that is past what 64 bits hold.
TransferLimits limits_for_size(std::uint64_t size, std::uint64_t base_deadline_ms,
                               std::uint64_t min_bytes_per_second, std::uint64_t rate_window_ms);

class TransferPace {
 public:
  TransferPace(const TransferLimits& limits, std::uint64_t start_ms);

  // Counts bytes that arrived at `now_ms`. False once the deadline has passed or a whole window
  // carried less than the minimum rate; the fetch must then stop. Takes the same few steps
  // however many windows have passed since the last call.
  bool record(std::uint64_t bytes, std::uint64_t now_ms);

  // How long the next wait for the server may last: never past the deadline, and never a whole
  // window, since a window without a byte is already too slow. Zero: stop now.
  std::uint64_t wait_budget_ms(std::uint64_t now_ms) const;

 private:
  TransferLimits limits_;
  std::uint64_t deadline_at_;
  std::uint64_t window_start_;
  std::uint64_t window_bytes_ = 0;
};

}  // namespace quorrel
