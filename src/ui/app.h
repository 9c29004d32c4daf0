#pragma once
// The application object: built once by the shell's creation callback, it owns the window's
// copy of the settings, starts the tray and monitor threads, and draws the main window.

#include <windows.h>

#include <array>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>

#include "core/accessibility/accessibility_channel.h"
#include "core/devices/poll_channel.h"
#include "core/devices/shared_state.h"
#include "core/fonts/font_definitions.h"
#include "core/history/level_history_feed.h"
#include "core/settings/settings_writer.h"
#include "core/text/language.h"
#include "ui/shell/gui_shell.h"
#include "ui/window/fonts.h"
#include "ui/window/main_window.h"
#include "ui/window/window_host.h"
#include "win/accessibility/window_automation.h"
#include "win/update/update_config.h"

namespace quorrel::ui {

class App final : public Application, private WindowHost {
 public:
  // `update_config` serves only to name the installed version, from the update manager.
  App(CreationContext& context, bool start_hidden, const win::UpdateConfig& update_config);
  // Ends with the GUI: whatever ended it, the tray icon goes with the process.
  ~App() override;

  void update(Frame& frame) override;

  // Hands the tray device, threshold, language and device icons option to the other threads.
  void publish_settings() override;
  // Asks the monitor thread for a poll now.
  void request_poll() override;

 private:
  // The window's operations beyond the frame.
  void save_settings(const Settings& settings) override;
  void set_autostart(bool enabled) override;
  bool read_autostart() override;
  Language detect_language() override;
  void install_fonts(Language ui_language, Language detected_language) override;
  void want_level_history() override;
  void open_bluetooth_settings() override;
  void open_notification_settings() override;

  void handle_close(Frame& frame);
  void run_start_hidden(Frame& frame);
  // Hides the window; what it showed of the level log goes with the renderer.
  void hide_window();
  void take_read_fonts();

  // Font files read off the UI thread, for the languages they were asked for.
  struct PendingFonts {
    std::future<ReadFonts> read;
    std::array<Language, 2> languages;
  };

  std::optional<HWND> tray_window_;
  HWND main_window_ = nullptr;
  PollSender poll_requests_;
  std::shared_ptr<SharedState> shared_;
  std::shared_ptr<SettingsWriter> settings_writer_ = std::make_shared<SettingsWriter>();
  // Set once construction is done: from then on font files are read off the UI thread.
  std::shared_ptr<GuiContext> gui_;
  std::optional<PendingFonts> pending_fonts_;
  bool hide_pending_ = false;
  std::uint8_t hide_countdown_ = 1;
  // Settings, language, messages, autostart and version, as the window's controls see them.
  WindowState state_;

  FontBook fonts_;
  MainWindow window_;
  // This frame's copy of the device table.
  DeviceSnapshot snapshot_;
  // Counted by the monitor thread as it appends to the level log.
  std::shared_ptr<LevelLogAppends> level_appends_ = std::make_shared<LevelLogAppends>(0);
  LevelHistoryFeed levels_;
  // A level bar was hovered since the window was last shown: the log is read and kept current.
  bool levels_wanted_ = false;
  // The window for UI Automation clients; the frames describe themselves once one asked.
  std::shared_ptr<AccessibilityChannel> accessibility_;
  std::unique_ptr<win::uia::WindowAutomation> automation_;
};

}  // namespace quorrel::ui
