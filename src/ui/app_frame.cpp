// The main window's frame on the application's side: close and start-hidden handling, the
// snapshot of the device table, the level log read for the tooltips, the repaint cadence,
// and the fonts that follow the device names.
#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

#include "core/base/system.h"
#include "ui/app.h"
#include "ui/window/high_contrast.h"

namespace quorrel::ui {

using namespace std::chrono_literals;

namespace {

// How often a working Refresh button moves its sign on.
constexpr auto kAnimationStep = 80ms;

}  // namespace

void App::update(Frame& frame) {
  handle_close(frame);
  run_start_hidden(frame);

  // Drawing works on a copy, so the monitor thread never waits for a frame. Nor does the frame
  // wait for the monitor, which holds the lock while it writes the history to the disk: the last
  // copy is drawn and the next frame looks again.
  const bool copied = shared_->try_with_lock([&](SharedData& data) {
    snapshot_.devices = data.devices;
    snapshot_.scanned = data.scanned;
    snapshot_.polls_finished = data.polls_finished;
    snapshot_.reveal = std::exchange(data.reveal_device, std::nullopt);
    state_.earbuds_paired = data.earbuds_paired;
    // A hidden window still has frames (its timers, the one that hid it): only a visible one
    // counts as shown.
    data.window_shown = IsWindowVisible(main_window_) != FALSE;
    snapshot_.notifications_held = data.notifications_held;
  });
  if (!copied) frame.request_repaint_after(20ms);

  // Keeps the relative times of the device list current while nothing else happens.
  frame.request_repaint_after(30s);

  const std::uint64_t now = unix_now();
  if (levels_wanted_) {
    const LevelHistoryFeed::Update levels = levels_.update(now);
    // A tooltip open over the new data sizes itself to it in one more frame.
    if (levels.arrived) frame.request_repaint();
    if (levels.again_after) frame.request_repaint_after(std::chrono::seconds(*levels.again_after));
  }

  take_read_fonts();
  // A name with characters the fonts lack shows them from the next frame on. Names change only
  // with a new copy.
  if (copied) fonts_.cover(snapshot_.devices);
  const Palette palette = frame.theme() == Theme::contrast
                              ? high_contrast_palette(frame.system_colours())
                              : palette_for(frame.theme());
  // Described only for a client, and only while shown: a hidden window's elements are gone.
  std::optional<AccessibilityRecorder> accessibility;
  bool acted = false;
  if (accessibility_->asked() && IsWindowVisible(main_window_)) {
    std::vector<AccessibleAction> actions = accessibility_->take_actions();
    acted = !actions.empty();
    const std::shared_ptr<const AccessibilityTree> previous = accessibility_->tree();
    accessibility.emplace(std::move(actions), previous.get());
  }
  if (window_.draw(snapshot_, levels_.histories(), state_, *this, palette, fonts_.fonts(),
                   frame.pixels_per_point(), now, accessibility ? &*accessibility : nullptr)) {
    frame.request_repaint();
  }
  if (accessibility) {
    AccessibleNode root;
    root.role = AccessibleRole::window;
    root.automation_id = "QuorrelMainWindow";
    automation_->publish(accessibility->finish(std::move(root), window_.focused()));
    // The description after an action shows its outcome.
    if (acted) frame.request_repaint();
  }
  // Escape does what the close button does, through the same message.
  if (window_.escape_pressed()) PostMessageW(main_window_, WM_CLOSE, 0, 0);
  snapshot_.reveal.reset();  // scrolled to once
  if (window_.animating()) frame.request_repaint_after(kAnimationStep);
  if (fonts_.outdated()) frame.set_font_loader(fonts_.loader());
}

void App::handle_close(Frame& frame) {
  if (!tray_window_ || !frame.close_requested()) return;
  frame.cancel_close();
  hide_window();
}

void App::run_start_hidden(Frame& frame) {
  if (!tray_window_ || !hide_pending_) return;
  if (hide_countdown_ > 0) {
    --hide_countdown_;
    frame.request_repaint();
    return;
  }
  hide_pending_ = false;
  hide_window();
  Vec2 position{80.0f, 80.0f};
  const std::optional<Vec2> monitor = frame.monitor_size();
  const std::optional<Rect> outer = frame.outer_rect();
  if (monitor && outer) {
    position = {std::max(0.0f, (monitor->x - outer->width()) / 2),
                std::max(0.0f, (monitor->y - outer->height()) / 2)};
  }
  frame.set_outer_position(position);
}

void App::hide_window() {
  ShowWindow(main_window_, SW_HIDE);
  shared_->with_lock([](SharedData& data) { data.window_shown = false; });
  levels_wanted_ = false;
  levels_.release();
}

}  // namespace quorrel::ui
