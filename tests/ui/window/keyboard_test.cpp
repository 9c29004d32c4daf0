#include <gtest/gtest.h>

#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

class Keyboard : public WindowTest {
 protected:
  Keyboard() {
    snapshot.devices = {
        device("m", "Mouse", DeviceKind::mouse, true, BatteryState::make_level(64)),
        device("k", "Keyboard", DeviceKind::keyboard, true, BatteryState::make_level(80)),
    };
    frame();
  }
  ImGuiID focused() const { return ui.context()->NavId; }
  // The focused control's position among the last frame's items.
  std::string focused_name() {
    for (const Item& item : ui.items()) {
      if (item.id != focused()) continue;
      if (!item.label.empty()) return item.label;
      if (control_showing("Start with Windows") && control_showing("Start with Windows")->id == item.id) {
        return "autostart";
      }
      if (control_showing("Show every device in the notification area") &&
          control_showing("Show every device in the notification area")->id == item.id) {
        return "device_icons";
      }
      if (control_showing("Automatically update") &&
          control_showing("Automatically update")->id == item.id) {
        return "auto_update";
      }
      if (control_showing(std::string(language_display_name(state.language))) &&
          control_showing(std::string(language_display_name(state.language)))->id == item.id) {
        return "language";
      }
      return "?";
    }
    return "none";
  }
};

TEST_F(Keyboard, TabWalksEveryControlInReadingOrderAndShiftTabBack) {
  std::vector<std::string> walk;
  for (int i = 0; i < 11; ++i) {
    press(ImGuiKey_Tab);
    walk.push_back(focused_name());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"Refresh", "##tray", "##tray",
                                            "##threshold", "##threshold_value", "autostart",
                                            "device_icons", "auto_update", "language",
                                            "Refresh", "##tray"}));
  ui.shift(true);
  press(ImGuiKey_Tab);
  press(ImGuiKey_Tab);
  ui.shift(false);
  EXPECT_EQ(focused_name(), "language");
}

TEST_F(Keyboard, ArrowKeysCrossFromRegionToRegion) {
  // ImGui moves to the nearest control in the arrow's direction, whichever region holds it.
  press(ImGuiKey_Tab);
  press(ImGuiKey_Tab);
  press(ImGuiKey_Tab);
  ASSERT_EQ(focused_name(), "##tray");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "##threshold_value");
  press(ImGuiKey_LeftArrow);
  EXPECT_EQ(focused_name(), "##threshold");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "autostart");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "device_icons");
  press(ImGuiKey_DownArrow);
  const std::string footer = focused_name();
  EXPECT_TRUE(footer == "auto_update" || footer == "language") << footer;
  press(ImGuiKey_UpArrow);
  press(ImGuiKey_UpArrow);
  press(ImGuiKey_UpArrow);
  press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "##tray");
  press(ImGuiKey_UpArrow);
  press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "Refresh");
}

TEST_F(Keyboard, SpaceWorksTheFocusedControl) {
  press(ImGuiKey_Tab);
  press(ImGuiKey_Space);  // Refresh
  EXPECT_EQ(host.calls, std::vector<std::string>{"poll"});

  host.calls.clear();
  press(ImGuiKey_Tab);
  press(ImGuiKey_Tab);  // the second device's tray choice
  press(ImGuiKey_Space);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
  EXPECT_EQ(state.settings.tray_device, "k");

  host.calls.clear();
  for (int i = 0; i < 3; ++i) press(ImGuiKey_Tab);  // "Start with Windows"
  press(ImGuiKey_Space);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"set_autostart(on)", "read_autostart"}));
  EXPECT_TRUE(state.autostart_enabled);
}

TEST_F(Keyboard, ArrowsAndSpacePickALanguageInTheChooser) {
  for (int i = 0; i < 9; ++i) press(ImGuiKey_Tab);
  ASSERT_EQ(focused_name(), "language");
  press(ImGuiKey_Space);  // opens the list on the current language
  press(ImGuiKey_DownArrow);
  press(ImGuiKey_DownArrow);
  press(ImGuiKey_Space);
  EXPECT_EQ(state.language, Language::Fr);
  EXPECT_EQ(host.saved.back().language, Language::Fr);
}

}  // namespace
}  // namespace quorrel::ui::testing
