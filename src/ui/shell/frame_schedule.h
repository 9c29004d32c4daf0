#pragma once
// When the window draws its next frame. The loop sleeps until something asks for a frame: input
// (which also gets a few settle frames, since ImGui reacts to input one frame late in places such
// as hover state and popups that size themselves), a repaint request, or a deadline.

#include <chrono>
#include <optional>

namespace quorrel::ui {

class FrameSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  // Frames ImGui gets after an input frame before the window goes idle again.
  static constexpr int settle_frames = 2;

  // Input or a window change: a frame now and the settle frames after it.
  void input();
  // One frame now.
  void request_frame();
  // A frame at the latest at this time; the earliest of several deadlines wins.
  void request_by(Clock::time_point deadline);

  bool due(Clock::time_point now) const;
  // How long the loop may sleep; nothing means until the next event.
  std::optional<Clock::duration> wait_time(Clock::time_point now) const;
  // A frame begins: it uses up one requested frame and satisfies every deadline so far.
  void frame_started();

 private:
  int frames_ = 0;
  std::optional<Clock::time_point> deadline_;
};

}  // namespace quorrel::ui
