#pragma once
// What the main window's content works on: the application's values that the controls show and
// change, and the operations that reach beyond the frame (files, other threads, the registry,
// the fonts). The application implements the host; tests give their own.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/devices/device.h"
#include "core/settings/settings.h"
#include "core/text/language.h"
#include "core/text/messages.h"
#include "core/update/update_availability.h"

namespace quorrel::ui {

struct WindowState {
  Settings settings;  // the window's own copy, saved whole on every change
  Language language = Language::En;
  const Messages* messages = &messages_for(Language::En);
  bool autostart_enabled = false;
  std::string version_text;
  UpdateAvailability updates = UpdateAvailability::available;
  // A paired device is an Apple model whose batteries only its broadcasts tell: the option to
  // read them is offered (and while it is on, to turn it off).
  bool earbuds_paired = false;
};

class WindowHost {
 public:
  virtual ~WindowHost() = default;

  virtual void save_settings(const Settings& settings) = 0;
  // Hands the tray device, the threshold, the language and the device icons option to the
  // other threads.
  virtual void publish_settings() = 0;
  virtual void request_poll() = 0;
  virtual void set_autostart(bool enabled) = 0;
  virtual bool read_autostart() = 0;
  virtual Language detect_language() = 0;
  // Fonts for these languages from the next frame on.
  virtual void install_fonts(Language ui_language, Language detected_language) = 0;
  // A level bar is hovered: the level log is read, and the frames after draw with it.
  virtual void want_level_history() = 0;
  // Opens the system's Bluetooth settings, where devices are paired.
  virtual void open_bluetooth_settings() {}
  // Asks where to save the level log as CSV and writes it there, off the UI thread.
  virtual void export_history() {}
  virtual void open_notification_settings() {}
};

// One frame's view of the device table, taken under the lock and drawn without it.
struct DeviceSnapshot {
  std::vector<Device> devices;
  bool scanned = false;
  std::uint64_t polls_finished = 0;   // counts the monitor's polls: a Refresh waits for the next
  std::optional<std::string> reveal;  // the device whose card this frame scrolls into view
  bool notifications_held = false;     // Windows holds notifications back
};

}  // namespace quorrel::ui
