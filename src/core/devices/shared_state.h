#pragma once
// The one record the three threads share, behind one mutex.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/alerts/alert_settings.h"
#include "core/devices/device_alerts.h"
#include "core/devices/device.h"
#include "core/text/language.h"

namespace quorrel {

struct SharedData {
  std::vector<Device> devices;
  std::vector<Alert> pending_alerts;
  std::optional<std::string> tray_device;
  bool scanned = false;
  // Windows holds notifications back (Do Not Disturb, a full-screen game): the window says so.
  bool notifications_held = false;
  std::uint64_t polls_finished = 0;  // every poll, whatever it found: the window's Refresh waits for one
  Language language = Language::En;
  std::uint8_t threshold = 20;
  AlertSettings alert_settings;
  AlertMemories alert_memories;
  bool device_icons = false;  // an icon of its own for every device
  bool share_levels = false;  // the status file for other programs
  bool earbud_broadcasts = false;  // earbuds' batteries read from their broadcasts
  bool window_shown = false;       // the earbuds' listener may stop while it is hidden
  bool earbuds_paired = false;     // a paired Apple model that tells its batteries in broadcasts
  // The device whose card the main window scrolls to in its next frame (a device icon's click).
  std::optional<std::string> reveal_device;
};

class SharedState {
 public:
  explicit SharedState(SharedData initial) : data_(std::move(initial)) {}

  // Runs `f` on the data under the lock. Keep it short: no drawing, posting or repaint requests
  // inside. (A std::mutex is not poisoned by a holder that threw; the next holder just uses it.)
  template <typename F>
  decltype(auto) with_lock(F&& f) {
    const std::lock_guard lock(mutex_);
    return f(data_);
  }

  // Runs `f` only when the lock is free at once; false when another holder has it.
  template <typename F>
  bool try_with_lock(F&& f) {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock) return false;
    f(data_);
    return true;
  }

 private:
  std::mutex mutex_;
  SharedData data_;
};

}  // namespace quorrel
