/*
 * Counts waiting requests and living senders under one mutex, so that a receiver can sleep until a
 * request is queued or the last sender is gone. send() raises the queue by one, receive() lowers
 * it by one and drain() empties it. A copied sender counts as another, while a moved-from or
 * default-made one has no state and does nothing.
 */
#include "core/devices/poll_channel.h"

namespace quorrel {

PollSender::PollSender(std::shared_ptr<detail::PollChannelState> state) : state_(std::move(state)) {
  const std::lock_guard lock(state_->mutex);
  ++state_->senders;
}

PollSender::PollSender(const PollSender& other) : state_(other.state_) {
  if (!state_) return;
  const std::lock_guard lock(state_->mutex);
  ++state_->senders;
}

PollSender::~PollSender() {
  if (!state_) return;
  bool closed;
  {
    const std::lock_guard lock(state_->mutex);
    closed = --state_->senders == 0;
  }
  // Only the last sender's going changes what a receiver waits for, so the others wake nobody.
  if (closed) state_->ready.notify_all();
}

void PollSender::send() const {
  if (!state_) return;
  {
    const std::lock_guard lock(state_->mutex);
    ++state_->queued;
  }
  state_->ready.notify_one();
}

PollReceiver::Result PollReceiver::receive(std::optional<Clock::time_point> deadline) {
  std::unique_lock lock(state_->mutex);
  const auto ready = [&] { return state_->queued > 0 || state_->senders == 0; };
  if (deadline) {
    // Waits in slices of a day: the standard library converts far deadlines between clocks and
    // would overflow on some, while a day's slice is always safe.
    constexpr auto kSlice = std::chrono::hours(24);
    while (!ready()) {
      const auto now = Clock::now();
      if (now >= *deadline) return Result::TimedOut;
      const auto slice_end = *deadline - now > kSlice ? now + kSlice : *deadline;
      state_->ready.wait_until(lock, slice_end, ready);
    }
  } else {
    state_->ready.wait(lock, ready);
  }
  // ready() holds here, so an empty queue means that no sender is left.
  if (state_->queued == 0) return Result::Closed;
  --state_->queued;
  return Result::Received;
}

std::size_t PollReceiver::drain() {
  const std::lock_guard lock(state_->mutex);
  return std::exchange(state_->queued, 0);
}

std::pair<PollSender, PollReceiver> make_poll_channel() {
  auto state = std::make_shared<detail::PollChannelState>();
  return {PollSender(state), PollReceiver(state)};
}

}  // namespace quorrel
