/*
 * Combines a count of owed frames with one earliest deadline to tell whether to draw now or how
 * long to sleep.
 */
#include "ui/shell/frame_schedule.h"

#include <algorithm>

namespace quorrel::ui {

// Taking the maximum instead of adding keeps a burst of input at 1 + 2 = 3 frames.
void FrameSchedule::input() { frames_ = std::max(frames_, 1 + settle_frames); }

void FrameSchedule::request_frame() { frames_ = std::max(frames_, 1); }

void FrameSchedule::request_by(Clock::time_point deadline) {
  if (!deadline_ || deadline < *deadline_) deadline_ = deadline;
}

bool FrameSchedule::due(Clock::time_point now) const {
  return frames_ > 0 || (deadline_ && *deadline_ <= now);
}

std::optional<FrameSchedule::Clock::duration> FrameSchedule::wait_time(
    Clock::time_point now) const {
  if (frames_ > 0) return Clock::duration::zero();
  if (!deadline_) return std::nullopt;
  return std::max(*deadline_ - now, Clock::duration::zero());
}

void FrameSchedule::frame_started() {
  if (frames_ > 0) --frames_;
  // Must come before the frame's own requests, or their deadline would be erased.
  deadline_.reset();
}

}  // namespace quorrel::ui
