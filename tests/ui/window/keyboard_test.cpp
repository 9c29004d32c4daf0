#include <gtest/gtest.h>

#include "core/views/card_view.h"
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
    state.settings.threshold = 20;
    frame();
  }
  ImGuiID focused() const { return window.focused(); }
  // The control with the keyboard focus, by what it shows.
  std::string focused_name() {
    if (focused() == 0) return "none";
    const std::pair<const char*, const char*> ours[] = {
        {"Start with Windows", "autostart"},
        {"Show every device in the notification area", "device_icons"},
        {"Tell me when a device is fully charged", "notify_charged"},
        {"Automatically update", "auto_update"},
        {"English", "language"}};
    for (const auto& [text, name] : ours) {
      const auto control = control_showing(text);
      if (control && control->id == focused()) return name;
    }
    for (const Item& item : ui.items()) {
      if (item.id != focused()) continue;
      if (!item.label.empty()) return item.label;
      // The level bars are the only unlabelled items of their height.
      if (item.rect.GetHeight() == kLevelBarHeight) return "level";
      return "?";
    }
    return "not drawn";
  }
  void tab(int times, bool shift = false) {
    ui.shift(shift);
    for (int i = 0; i < times; ++i) press(ImGuiKey_Tab);
    ui.shift(false);
  }
  // Tab from nothing to the control with this name.
  void tab_to(const std::string& name) {
    for (int i = 0; i < 20 && focused_name() != name; ++i) press(ImGuiKey_Tab);
    ASSERT_EQ(focused_name(), name);
  }
};

TEST_F(Keyboard, TabWalksEveryControlInReadingOrderAndShiftTabBack) {
  EXPECT_EQ(focused_name(), "none");
  std::vector<std::string> walk;
  for (int i = 0; i < 15; ++i) {
    press(ImGuiKey_Tab);
    walk.push_back(focused_name());
  }
  EXPECT_EQ(walk, (std::vector<std::string>{"Refresh", "level", "##tray", "level", "##tray",
                                            "##threshold", "##threshold_value", "##critical_value",
                                            "autostart", "device_icons", "notify_charged",
                                            "auto_update", "language", "Refresh", "level"}));
  tab(3, true);
  EXPECT_EQ(focused_name(), "auto_update");
}

TEST_F(Keyboard, ArrowKeysCrossFromRegionToRegion) {
  // ImGui moves to the nearest control in the arrow's direction, whichever region holds it.
  tab(5);
  ASSERT_EQ(focused_name(), "##tray");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "##threshold_value");
  press(ImGuiKey_LeftArrow);
  EXPECT_EQ(focused_name(), "##threshold");
  // The slider takes every arrow itself: the focus stays on it.
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "##threshold");
  press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "##threshold");

  // Below the slider the arrows move the focus again, down to the footer and back.
  tab_to("autostart");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "device_icons");
  press(ImGuiKey_DownArrow);
  EXPECT_EQ(focused_name(), "notify_charged");
  press(ImGuiKey_DownArrow);
  const std::string footer = focused_name();
  EXPECT_TRUE(footer == "auto_update" || footer == "language") << footer;
  press(ImGuiKey_UpArrow);
  if (footer == "language") press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "notify_charged");
  press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "device_icons");
  press(ImGuiKey_UpArrow);
  EXPECT_EQ(focused_name(), "autostart");
}

TEST_F(Keyboard, NothingHasTheFocusBeforeTheFirstTabOrClick) {
  // ImGui has picked Refresh for its navigation, but shows nothing: no key may press it.
  EXPECT_EQ(focused(), 0u);
  for (const ImGuiKey key : {ImGuiKey_Space, ImGuiKey_Enter}) press(key);
  EXPECT_EQ(host.calls, std::vector<std::string>{});
  EXPECT_EQ(focused(), 0u);

  // A click gives the control the focus, without its mark; a key then shows it and works it.
  const auto refresh = ui.item("Refresh");
  ASSERT_TRUE(refresh);
  click(refresh->rect.GetCenter());
  ASSERT_EQ(host.calls, std::vector<std::string>{"poll"});
  EXPECT_EQ(focused_name(), "Refresh");
  host.calls.clear();
  press(ImGuiKey_Enter);
  frame();
  EXPECT_EQ(host.calls, std::vector<std::string>{"poll"});
  press(ImGuiKey_Tab);
  EXPECT_EQ(focused_name(), "level");
}

TEST_F(Keyboard, EnterWorksEachControlAsSpaceDoes) {
  struct Case {
    const char* control;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"Refresh", {"poll"}},
      {"##tray", {"save", "publish", "poll"}},  // the first card's: already the tray
      {"autostart", {"set_autostart(on)", "read_autostart"}},
      {"device_icons", {"save", "publish"}},
      {"auto_update", {"save"}},
  };
  for (const ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_KeyPadEnter, ImGuiKey_Space}) {
    for (const Case& c : cases) {
      window = MainWindow();  // from nothing again
      state.settings.tray_device = "k";
      state.autostart_enabled = host.registry_autostart = false;
      frame();
      tab_to(c.control);
      host.calls.clear();
      press(key);
      frame();
      EXPECT_EQ(host.calls, c.calls) << c.control << " key " << key;
      EXPECT_EQ(focused_name(), c.control) << "the focus stays";
    }
  }
}

TEST_F(Keyboard, EnterAndSpacePickALanguageInTheOpenList) {
  for (const ImGuiKey key : {ImGuiKey_Enter, ImGuiKey_Space}) {
    state.language = Language::En;
    state.messages = &messages_for(Language::En);
    window = MainWindow();
    frame();
    tab_to("language");
    press(key);  // opens the list on the current language
    ASSERT_TRUE(ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)) << key;
    press(ImGuiKey_DownArrow);
    press(ImGuiKey_DownArrow);
    press(key);
    EXPECT_EQ(state.language, Language::Fr) << key;
    ASSERT_FALSE(host.saved.empty()) << key;
    EXPECT_EQ(host.saved.back().language, Language::Fr);
    EXPECT_FALSE(ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId));
  }
}

TEST_F(Keyboard, AFocusedSliderTakesTheArrowPageAndEndKeys) {
  struct Case {
    ImGuiKey key;
    int from;
    int to;  // 0: no change
  };
  const Case cases[] = {
      {ImGuiKey_RightArrow, 20, 21}, {ImGuiKey_UpArrow, 20, 21},   {ImGuiKey_LeftArrow, 20, 19},
      {ImGuiKey_DownArrow, 20, 19},  {ImGuiKey_PageUp, 20, 25},    {ImGuiKey_PageDown, 20, 15},
      {ImGuiKey_Home, 20, 5},        {ImGuiKey_End, 20, 50},       {ImGuiKey_PageUp, 48, 50},
      {ImGuiKey_PageDown, 7, 5},     {ImGuiKey_LeftArrow, 5, 0},   {ImGuiKey_End, 50, 0},
      // A stored value outside the range moves from the nearer end.
      {ImGuiKey_LeftArrow, 80, 49},  {ImGuiKey_RightArrow, 2, 6},
  };
  tab_to("##threshold");
  for (const Case& c : cases) {
    state.settings.threshold = static_cast<std::uint8_t>(c.from);
    frame();
    host.calls.clear();
    host.polled_thresholds.clear();
    press(c.key);
    const std::string name = std::to_string(c.from) + " key " + std::to_string(c.key);
    if (c.to == 0) {
      EXPECT_EQ(host.calls, std::vector<std::string>{}) << name;
      EXPECT_EQ(state.settings.threshold, c.from) << name;
    } else {
      // As for a click on the slider: saved, published and polled at once.
      EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"})) << name;
      EXPECT_EQ(host.saved.back().threshold, c.to) << name;
      EXPECT_EQ(host.polled_thresholds, std::vector<int>{c.to}) << name;
    }
    EXPECT_EQ(focused_name(), "##threshold") << name << ": the keys do not move the focus";
  }
  // After Space (ImGui's own adjusting mode) an arrow still moves it by one, once.
  state.settings.threshold = 20;
  press(ImGuiKey_Space);
  host.saved.clear();
  press(ImGuiKey_RightArrow);
  ASSERT_FALSE(host.saved.empty());
  EXPECT_EQ(host.saved.back().threshold, 21);
  // The value box keeps its own keys: Right moves on to it no more, Tab does.
  press(ImGuiKey_Tab);
  EXPECT_EQ(focused_name(), "##threshold_value");
  host.calls.clear();
  press(ImGuiKey_RightArrow);
  EXPECT_EQ(host.calls, std::vector<std::string>{});
}

TEST_F(Keyboard, EscapeClosesTheWindowAndKeepsTheFocus) {
  tab_to("##threshold");
  press(ImGuiKey_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(focused_name(), "##threshold");
  press(ImGuiKey_Tab);
  EXPECT_EQ(focused_name(), "##threshold_value");
  press(ImGuiKey_Escape);
  ui.shift(true);
  press(ImGuiKey_Tab);
  ui.shift(false);
  EXPECT_EQ(focused_name(), "##threshold") << "back from where it was, not from the end";
  EXPECT_EQ(escapes, 2);
  // Space after Escape works the control that had the focus, nothing else.
  host.calls.clear();
  press(ImGuiKey_Escape);
  press(ImGuiKey_RightArrow);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
}

TEST_F(Keyboard, EscapeFirstClosesAnOpenListOrEntry) {
  tab_to("language");
  press(ImGuiKey_Space);
  ASSERT_TRUE(ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId));
  press(ImGuiKey_Escape);
  EXPECT_FALSE(ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId));
  EXPECT_EQ(escapes, 0);
  EXPECT_EQ(focused_name(), "language");
  press(ImGuiKey_Escape);
  EXPECT_EQ(escapes, 1);

  // Typing into the value box: Escape drops what was typed and leaves the window open.
  tab_to("##threshold_value");
  press(ImGuiKey_Enter);
  ui.type("4");
  frame();
  press(ImGuiKey_Escape);
  EXPECT_EQ(escapes, 1);
  EXPECT_EQ(state.settings.threshold, 20);
  press(ImGuiKey_Escape);
  EXPECT_EQ(escapes, 2);
}

TEST_F(Keyboard, AFocusedLevelBarShowsItsTooltip) {
  levels["m"] = {{now - 7200, 70}, {now - 3600, 67}, {now, 64}};
  frame();
  EXPECT_FALSE(ui.tooltip_rect());
  press(ImGuiKey_Tab);
  press(ImGuiKey_Tab);
  ASSERT_EQ(focused_name(), "level");
  frame();
  EXPECT_TRUE(ui.tooltip_rect()) << "the chart shows without the mouse";
  EXPECT_GE(host.count("want_level_history"), 1);
  const auto chart = ui.tooltip();
  // The tray choice next shows its own hover text, the chart goes.
  press(ImGuiKey_Tab);
  frame();
  ASSERT_EQ(focused_name(), "##tray");
  EXPECT_EQ(ui.tooltip(), "Tray icon");
  EXPECT_NE(ui.tooltip(), chart);
}

TEST_F(Keyboard, TheFocusOfAControlThatGoesMovesToTheFirstControl) {
  tab_to("##tray");
  tab(2);  // the second card's tray choice
  ASSERT_EQ(focused_name(), "##tray");
  snapshot.devices.pop_back();
  frame();
  frame();
  EXPECT_EQ(focused_name(), "Refresh");
}

}  // namespace
}  // namespace quorrel::ui::testing
