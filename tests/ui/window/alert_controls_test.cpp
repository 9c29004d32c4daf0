#include <gtest/gtest.h>

#include "core/text/alert_messages.h"
#include "ui/window/card_menu.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

class AlertControls : public WindowTest {
 protected:
  AlertControls() {
    snapshot.devices = {
        device("m", "Mouse", DeviceKind::mouse, true, BatteryState::make_level(64)),
        device("k", "Keyboard", DeviceKind::keyboard, true, BatteryState::make_level(80)),
    };
    frame();
    host.calls.clear();
  }
  void right_click(ImVec2 at) {
    ui.mouse_move(at);
    frame();
    ImGui::GetIO().MouseDown[1] = true;
    frame();
    ImGui::GetIO().MouseDown[1] = false;
    frame();
    frame();
  }
  // Clicks our own check box that shows the label (its value box may share its line of text).
  void click_text(const std::string& label) {
    const auto text = ui.text(label);
    ASSERT_TRUE(text) << label;
    std::optional<Item> smallest;
    for (const Item& item : ui.items()) {
      // The box's square sits just before its label; a level bar under an open menu does not.
      const bool starts_at_label = item.rect.Min.x >= text->position.x - 3 * item.rect.GetHeight();
      if (item.rect.Contains({text->position.x + 1, text->position.y + 1}) && starts_at_label &&
          (!smallest || item.rect.GetArea() < smallest->rect.GetArea())) {
        smallest = item;
      }
    }
    ASSERT_TRUE(smallest) << label;
    click(smallest->rect.GetCenter());
  }
  // Types into a value box after a Ctrl+click and ends the entry with the key.
  void type_into(const Item& box, const char* typed, ImGuiKey end) {
    ui.ctrl(true);
    click(box.rect.GetCenter());
    ui.ctrl(false);
    for (const char* k = typed; *k != '\0'; ++k) {
      const char one[] = {*k, '\0'};
      ui.type(one);
      frame();
    }
    press(end);
  }
  const DeviceAlertChoice* choice(const std::string& id) const {
    const auto found = state.settings.alerts.devices.find(id);
    return found == state.settings.alerts.devices.end() ? nullptr : &found->second;
  }
};

TEST_F(AlertControls, CriticalLevelIsTypedLikeTheThresholdAndStaysBelowIt) {
  const struct {
    const char* typed;
    ImGuiKey end;
    int threshold;
    int expected;
  } cases[] = {{"15", ImGuiKey_Enter, 20, 15}, {"15", ImGuiKey_Escape, 20, 10},
               {"35", ImGuiKey_Enter, 20, 19}, {"0", ImGuiKey_Enter, 20, 1},
               {"35", ImGuiKey_Enter, 50, 35}, {"99", ImGuiKey_Enter, 50, 49}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " at threshold " + std::to_string(c.threshold));
    state.settings.threshold = static_cast<std::uint8_t>(c.threshold);
    state.settings.alerts.critical = 10;
    frame();
    const Item box = *ui.item("##critical_value");
    host.calls.clear();
    host.saved.clear();
    type_into(box, c.typed, c.end);
    EXPECT_EQ(state.settings.alerts.critical, c.expected);
    if (c.expected == 10) {
      EXPECT_TRUE(host.calls.empty());
    } else {
      EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
      ASSERT_EQ(host.saved.size(), 1u);
      EXPECT_EQ(host.saved[0].alerts.critical, c.expected);
      EXPECT_EQ(host.saved[0].threshold, c.threshold);  // the threshold is left as it was
    }
  }
  // A stored level at or above a lowered threshold shows as the highest one allowed.
  state.settings.threshold = 8;
  state.settings.alerts.critical = 30;
  frame();
  EXPECT_TRUE(ui.exact_text("7%"));
}

TEST_F(AlertControls, FullyChargedIsOffByDefaultAndItsPointIsChosenBesideIt) {
  EXPECT_FALSE(ui.exact_text("Charged at"));
  click_text("Tell me when a device is fully charged");
  EXPECT_TRUE(state.settings.alerts.notify_charged);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish"}));
  frame();
  ASSERT_TRUE(ui.exact_text("Charged at"));
  ASSERT_TRUE(ui.item("Full##charged_at:100") && ui.item("90%##charged_at:90"));
  EXPECT_TRUE(marked(*ui.item("Full##charged_at:100")));
  click(ui.item("90%##charged_at:90")->rect.GetCenter());
  EXPECT_EQ(state.settings.alerts.charged_at, 90);
  EXPECT_EQ(host.saved.back().alerts.charged_at, 90);
  click(ui.item("Full##charged_at:100")->rect.GetCenter());
  EXPECT_EQ(state.settings.alerts.charged_at, std::nullopt);
  click_text("Tell me when a device is fully charged");
  EXPECT_FALSE(state.settings.alerts.notify_charged);
  EXPECT_FALSE(ui.exact_text("Charged at"));
}

TEST_F(AlertControls, CardMenuGivesADeviceItsOwnLevelsOrNone) {
  const DrawnText name = *ui.exact_text("Mouse");
  right_click({name.position.x + 4, name.position.y + 4});
  ASSERT_TRUE(ui.exact_text("Own warning threshold"));
  EXPECT_TRUE(ui.exact_text("Don't warn about this device"));
  EXPECT_FALSE(ui.item("##own_threshold"));  // no level of its own yet

  state.settings.threshold = 25;
  click_text("Own warning threshold");
  ASSERT_TRUE(choice("m"));
  EXPECT_EQ(choice("m")->threshold, 25);  // starts from the general one
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
  const auto own = ui.item("##own_threshold");
  ASSERT_TRUE(own);
  host.calls.clear();
  type_into(*own, "40", ImGuiKey_Enter);
  EXPECT_EQ(choice("m")->threshold, 40);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));

  // Its critical level may go up to just below its own threshold.
  click_text("Own critical level");
  ASSERT_TRUE(ui.item("##own_critical"));
  type_into(*ui.item("##own_critical"), "45", ImGuiKey_Enter);
  EXPECT_EQ(choice("m")->critical, 39);

  click_text("Don't warn about this device");
  EXPECT_FALSE(choice("m")->warn);
  EXPECT_EQ(host.saved.back().alerts.devices.at("m").warn, false);
  EXPECT_EQ(choice("k"), nullptr);  // the other card's device is untouched

  // Everything back to the general levels: the device leaves the file's list.
  click_text("Don't warn about this device");
  click_text("Own critical level");
  click_text("Own warning threshold");
  EXPECT_EQ(choice("m"), nullptr);
  press(ImGuiKey_Escape);
  EXPECT_FALSE(ui.exact_text("Own warning threshold"));
}

TEST_F(AlertControls, CardMenuOpensFromTheKeyboardForTheFocusedCard) {
  press(ImGuiKey_Tab);  // Refresh
  press(ImGuiKey_Tab);  // the first card's tray choice
  press(kKeyContextMenu);
  ASSERT_TRUE(ui.exact_text("Own warning threshold"));
  click_text("Don't warn about this device");
  ASSERT_TRUE(choice("m"));
  EXPECT_FALSE(choice("m")->warn);
  EXPECT_EQ(choice("k"), nullptr);
  press(ImGuiKey_Escape);
  EXPECT_FALSE(ui.exact_text("Own warning threshold"));

  // The second card's tray choice.
  for (int i = 0; i < 20 && ui.context()->NavId != ui.items("##tray").at(1).id; ++i) {
    press(ImGuiKey_Tab);
  }
  ASSERT_EQ(ui.context()->NavId, ui.items("##tray").at(1).id);
  ui.shift(true);
  press(kKeyF10);
  ui.shift(false);
  ASSERT_TRUE(ui.exact_text("Own warning threshold"));
  EXPECT_FALSE(marked(*control_showing("Don't warn about this device")));
  click_text("Don't warn about this device");
  ASSERT_TRUE(choice("k"));
  EXPECT_FALSE(choice("k")->warn);
  // F10 alone is the system's menu key, not ours.
  press(ImGuiKey_Escape);
  press(kKeyF10);
  EXPECT_FALSE(ui.exact_text("Own warning threshold"));
}

TEST_F(AlertControls, HeldNotificationsShowAQuietBannerThatOpensTheSettings) {
  // Its first words: the sentence wraps in the card's width.
  const std::string held =
      std::string(alert_messages_for(Language::En).held_banner).substr(0, 24);
  EXPECT_FALSE(ui.text(held));
  snapshot.notifications_held = true;
  frame();
  const auto banner = ui.text(held);
  ASSERT_TRUE(banner);
  // Above the cards, and quiet: no danger colour of its own.
  EXPECT_LT(banner->position.y, ui.exact_text("Mouse")->position.y);
  const auto button = ui.item("Notification settings");
  ASSERT_TRUE(button);
  click(button->rect.GetCenter());
  EXPECT_EQ(host.count("open_notification_settings"), 1);
  // The banner's text opens them too.
  click({banner->position.x + 5, banner->position.y + 4});
  EXPECT_EQ(host.count("open_notification_settings"), 2);
  EXPECT_EQ(host.count("save"), 0);

  snapshot.notifications_held = false;
  frame();
  EXPECT_FALSE(ui.text(held));
  // Said with no device to list as well, above the list's message.
  snapshot.devices.clear();
  snapshot.scanned = true;
  snapshot.notifications_held = true;
  frame();
  ASSERT_TRUE(ui.text(held));
  EXPECT_LT(ui.text(held)->position.y, ui.text("No paired Bluetooth devices")->position.y);
}

}  // namespace
}  // namespace quorrel::ui::testing
