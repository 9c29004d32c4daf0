// A small application on the GUI shell, for measuring the shell itself. With --tray it starts
// hidden the way Quorrel does: one frame off-screen, then hidden. With --hide-after SECONDS it
// starts shown and hides itself after that time, like a window closed to the tray.

#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "demo_widgets.h"
#include "first_frame_marker.h"
#include "ui/shell/gui_shell.h"

namespace {

class DemoApp : public quorrel::ui::Application {
 public:
  DemoApp(bool start_hidden, std::optional<std::chrono::milliseconds> hide_after)
      : hide_pending_(start_hidden),
        hide_at_(hide_after ? std::optional(Clock::now() + *hide_after) : std::nullopt) {}

  void update(quorrel::ui::Frame& frame) override {
    if (hide_at_) {
      const auto left = *hide_at_ - Clock::now();
      if (left <= Clock::duration::zero()) {
        hide_at_.reset();
        ShowWindow(frame.hwnd(), SW_HIDE);
      } else {
        frame.request_repaint_after(std::chrono::ceil<std::chrono::milliseconds>(left));
      }
    }
    if (hide_pending_) {
      if (hide_countdown_ > 0) {
        --hide_countdown_;
        frame.request_repaint();
      } else {
        hide_pending_ = false;
        ShowWindow(frame.hwnd(), SW_HIDE);
        frame.set_outer_position({80.0f, 80.0f});
      }
    }
    frame.request_repaint_after(std::chrono::seconds(30));
    quorrel::bench::draw_demo_widgets();
  }

 private:
  using Clock = std::chrono::steady_clock;
  bool hide_pending_;
  int hide_countdown_ = 1;
  std::optional<Clock::time_point> hide_at_;
};

}  // namespace

int main(int argc, char** argv) {
  bool start_hidden = false;
  std::optional<std::chrono::milliseconds> hide_after;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--tray") == 0) start_hidden = true;
    if (std::strcmp(argv[i], "--hide-after") == 0 && i + 1 < argc) {
      hide_after = std::chrono::milliseconds(static_cast<long>(std::atof(argv[++i]) * 1000.0));
    }
  }
  quorrel::ui::WindowOptions options;
  options.title = "Quorrel shell demo";
  if (start_hidden) options.outer_position = quorrel::ui::Vec2{-20000.0f, -20000.0f};
  options.first_frame_done = quorrel::bench::mark_first_frame;
  const auto error = quorrel::ui::run_native(
      "QuorrelShellDemo", options,
      [&](quorrel::ui::CreationContext&) {
        return std::make_unique<DemoApp>(start_hidden, hide_after);
      });
  if (error) std::cerr << *error << '\n';
  return 0;
}
