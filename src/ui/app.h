#pragma once
// The application object: built once by the shell's creation callback, it owns the window's
// copy of the settings, starts the tray and monitor threads, and draws the main window.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device.h"
#include "core/language.h"
#include "core/messages.h"
#include "core/poll_channel.h"
#include "core/settings.h"
#include "core/shared_state.h"
#include "ui/gui_shell.h"
#include "ui/palette.h"

namespace quorrel::ui {

class App final : public Application {
 public:
  App(CreationContext& context, bool start_hidden);
  // Ends with the GUI: whatever ended it, the tray icon goes with the process.
  ~App() override;

  void update(Frame& frame) override;

  // Hands the tray device, threshold and language to the other threads.
  void publish_settings();
  // Asks the monitor thread for a poll now.
  void request_poll();

 private:
  void handle_close(Frame& frame);
  void run_start_hidden(Frame& frame);
  void draw_regions(const Palette& palette, float scale);
  void draw_toolbar(const Palette& palette, float width);

  std::optional<HWND> tray_window_;
  HWND main_window_ = nullptr;
  PollSender poll_requests_;
  Settings settings_;
  std::string version_text_;
  std::shared_ptr<SharedState> shared_;
  const Messages* messages_ = nullptr;
  bool hide_pending_ = false;
  std::uint8_t hide_countdown_ = 1;
  bool autostart_enabled_ = false;
  Language language_ = Language::En;

  // This frame's copy of the device table.
  std::vector<Device> devices_;
  bool scanned_ = false;
  // Measured content heights of the regions sized by their content, from the last frame.
  float toolbar_height_ = 0.0f;
  float controls_height_ = 0.0f;
  float footer_height_ = 0.0f;
};

}  // namespace quorrel::ui
