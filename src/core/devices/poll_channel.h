#pragma once
// The refresh requests from the window to the monitor thread: an unbounded channel of messages
// without content, so only whether one is waiting matters. Closed when the last sender goes.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace quorrel {

namespace detail {
struct PollChannelState {
  std::mutex mutex;
  std::condition_variable ready;
  std::size_t queued = 0;
  std::size_t senders = 0;
};
}  // namespace detail

class PollSender {
 public:
  PollSender() = default;
  explicit PollSender(std::shared_ptr<detail::PollChannelState> state);
  PollSender(const PollSender& other);
  PollSender(PollSender&& other) noexcept : state_(std::move(other.state_)) {}
  PollSender& operator=(PollSender other) noexcept {
    std::swap(state_, other.state_);
    return *this;
  }
  ~PollSender();

  // Queues one request; a channel nobody receives from just keeps it.
  void send() const;

 private:
  std::shared_ptr<detail::PollChannelState> state_;
};

class PollReceiver {
 public:
  enum class Result { Received, TimedOut, Closed };
  using Clock = std::chrono::steady_clock;

  explicit PollReceiver(std::shared_ptr<detail::PollChannelState> state)
      : state_(std::move(state)) {}

  // Takes one request, waiting until the deadline (or for ever without one). Queued requests
  // come first even after the last sender has gone.
  Result receive(std::optional<Clock::time_point> deadline);
  // Takes every request already queued, without waiting; returns how many.
  std::size_t drain();

 private:
  std::shared_ptr<detail::PollChannelState> state_;
};

std::pair<PollSender, PollReceiver> make_poll_channel();

}  // namespace quorrel
