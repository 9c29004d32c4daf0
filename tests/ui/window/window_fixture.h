#pragma once
// The main window drawn headless with a host that records what the controls do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/fonts/font_definitions.h"
#include "core/settings/settings.h"
#include "headless.h"
#include "support/named_device.h"
#include "ui/window/high_contrast.h"
#include "ui/window/main_window.h"

namespace quorrel::ui::testing {

// Records every operation in order; settings are kept as saved, as a file would keep them.
class RecordingHost : public WindowHost {
 public:
  explicit RecordingHost(FontBook& fonts) : fonts_(fonts) {}

  void save_settings(const Settings& settings) override {
    calls.push_back("save");
    saved.push_back(settings);
    if (write_files) quorrel::save_settings(settings);
  }
  void publish_settings() override {
    calls.push_back("publish");
    if (state != nullptr) {
      published_languages.push_back(state->language);
      published_thresholds.push_back(state->settings.threshold);
    }
  }
  void request_poll() override {
    calls.push_back("poll");
    if (state != nullptr) polled_thresholds.push_back(state->settings.threshold);
  }
  void set_autostart(bool enabled) override {
    calls.push_back(enabled ? "set_autostart(on)" : "set_autostart(off)");
    if (autostart_writes) registry_autostart = enabled;
  }
  bool read_autostart() override {
    calls.push_back("read_autostart");
    return registry_autostart;
  }
  Language detect_language() override { return locale; }
  void install_fonts(Language ui_language, Language detected_language) override {
    calls.push_back("install_fonts");
    const Language languages[] = {ui_language, detected_language};
    fonts_.install(default_font_definitions(), languages);
  }
  void want_level_history() override { calls.push_back("want_level_history"); }
  void open_bluetooth_settings() override { calls.push_back("open_bluetooth_settings"); }
  void open_notification_settings() override { calls.push_back("open_notification_settings"); }

  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  std::vector<Settings> saved;
  bool write_files = false;  // through to the settings file in LOCALAPPDATA
  bool registry_autostart = false;
  bool autostart_writes = true;
  Language locale = Language::En;
  // The state the application would publish from.
  const WindowState* state = nullptr;
  std::vector<Language> published_languages;
  std::vector<int> published_thresholds;
  std::vector<int> polled_thresholds;

 private:
  FontBook& fonts_;
};

using quorrel::testing::device;

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : host(fonts) {
    state.version_text = "1.2.3";
    host.state = &state;
    host.install_fonts(Language::En, Language::En);
    host.calls.clear();
  }

  // Frames of the window as the application and the shell run them: fonts rebuilt between
  // frames when the names or the language need it, and a further frame while the window asks
  // for one to settle its layout.
  void frame() {
    for (int i = 0; i < 4 && (i == 0 || relayout_); ++i) {
      fonts.cover(snapshot.devices);
      if (fonts.outdated()) ui.build_fonts(fonts);
      ui.frame([&] {
        relayout_ = window.draw(snapshot, levels, state, host, palette(), ui.fonts(), 1.0f, now);
      });
      if (window.escape_pressed()) ++escapes;
    }
  }
  // The palette the application draws with in the current theme.
  Palette palette() const {
    return theme == Theme::contrast ? high_contrast_palette(system_colours) : palette_for(theme);
  }
  // Input followed by the frames it brings.
  void click(ImVec2 at) {
    ui.mouse_move(at);
    frame();
    ui.mouse_button(true);
    frame();
    ui.mouse_button(false);
    frame();
    frame();
  }
  // Whether the control's square (a check box or a radio button) holds its mark.
  bool marked(const Item& control) const {
    const float side = control.rect.GetHeight();
    return ui.drawn_in(ImRect(control.rect.Min, {control.rect.Min.x + side, control.rect.Max.y}),
                       ImGui::GetColorU32(ImGuiCol_CheckMark));
  }
  // The control that shows this text: our own check boxes, and ImGui's combo box, report no
  // label to ImGui's hooks.
  std::optional<Item> control_showing(const std::string& label) const {
    const auto text = ui.exact_text(label);
    if (!text) return std::nullopt;
    const ImVec2 inside(text->position.x + 1, text->position.y + 1);
    std::optional<Item> smallest;
    for (const Item& item : ui.items()) {
      if (item.rect.Contains(inside) &&
          (!smallest || item.rect.GetArea() < smallest->rect.GetArea())) {
        smallest = item;
      }
    }
    return smallest;
  }
  // Two frames, as the shell's settle frames give: a tooltip sizes itself in its first frame
  // and shows in the next.
  void hover(ImVec2 at) {
    ui.mouse_move(at);
    frame();
    frame();
  }
  void press(ImGuiKey key) {
    ui.key(key, true);
    frame();
    ui.key(key, false);
    frame();
  }

  Headless ui;
  FontBook fonts;
  RecordingHost host;
  WindowState state;
  DeviceSnapshot snapshot;
  LevelHistories levels;
  MainWindow window;
  std::uint64_t now = 1'700'000'000;
  Theme theme = Theme::light;
  SystemColours system_colours;  // of the high-contrast look
  int escapes = 0;               // frames in which Escape asked for the window to close

 private:
  bool relayout_ = false;
};

}  // namespace quorrel::ui::testing
