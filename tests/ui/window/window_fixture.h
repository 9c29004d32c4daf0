#pragma once
// The main window drawn headless with a host that records what the controls do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/font_definitions.h"
#include "headless.h"
#include "ui/window/main_window.h"

namespace quorrel::ui::testing {

// Records every operation in order; settings are kept as saved, as a file would keep them.
class RecordingHost : public WindowHost {
 public:
  explicit RecordingHost(FontBook& fonts) : fonts_(fonts) {}

  void save_settings(const Settings& settings) override {
    calls.push_back("save");
    saved.push_back(settings);
  }
  void publish_settings() override { calls.push_back("publish"); }
  void request_poll() override { calls.push_back("poll"); }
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

  int count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }

  std::vector<std::string> calls;
  std::vector<Settings> saved;
  bool registry_autostart = false;
  bool autostart_writes = true;
  Language locale = Language::En;

 private:
  FontBook& fonts_;
};

inline Device device(std::string id, std::string name, DeviceKind kind, bool connected,
                     BatteryState battery, std::optional<std::uint8_t> last_level = std::nullopt,
                     std::uint64_t last_seen = 0, bool le = false) {
  Device d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.kind = kind;
  d.connected = connected;
  d.battery = battery;
  d.last_level = last_level;
  d.last_seen = last_seen;
  d.le = le;
  return d;
}

class WindowTest : public ::testing::Test {
 protected:
  WindowTest() : host(fonts) {
    state.version_text = "1.2.3";
    host.install_fonts(Language::En, Language::En);
    host.calls.clear();
  }

  // One frame of the window, with the fonts rebuilt first when they are out of date.
  void frame() {
    if (fonts.outdated()) ui.build_fonts(fonts);
    ui.frame([&] {
      window.draw(snapshot, state, host, palette_for(Theme::light), ui.fonts(), 1.0f, now);
    });
  }
  std::function<void()> drawer() {
    return [&] { window.draw(snapshot, state, host, palette_for(Theme::light), ui.fonts(), 1.0f, now); };
  }
  void click(const std::string& label) {
    frame();
    const auto target = ui.item(label);
    ASSERT_TRUE(target) << "no item " << label;
    ui.click(target->rect.GetCenter(), drawer());
  }
  void press(ImGuiKey key) { ui.press_key(key, drawer()); }

  Headless ui;
  FontBook fonts;
  RecordingHost host;
  WindowState state;
  DeviceSnapshot snapshot;
  MainWindow window;
  std::uint64_t now = 1'700'000'000;
};

}  // namespace quorrel::ui::testing
