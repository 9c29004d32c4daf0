// The window's layout as a user sees it at every size: the content's width and its edges, the
// Refresh button at work, the empty list's way to the Bluetooth settings, the texts a card cuts,
// the automatic updates of a copy that cannot update, and where the hover texts go.
#include <gtest/gtest.h>

#include "core/text/window_messages.h"
#include "core/views/card_view.h"
#include "ui/window/looks.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

bool overlaps(const ImRect& a, const ImRect& b) {
  return a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
}

class Layout : public WindowTest {
 protected:
  // Every card state, more than a default window shows at once.
  void many_devices() {
    snapshot.scanned = true;
    const auto level = BatteryState::make_level;
    const std::optional<std::uint8_t> none;
    snapshot.devices = {
        device("001a7dda7113", "Travel Mouse", DeviceKind::mouse, true, level(64), none, 0, true),
        device("fake-studio", "Studio Headphones", DeviceKind::headphones, true, level(18)),
        device("fake-ergo", "Ergo Keyboard", DeviceKind::keyboard, true, level(100), none, 0, true),
        device("fake-presenter", "Wireless Presenter with a name far too long for its card",
               DeviceKind::other, true, level(0)),
        device("fake-speaker", "Speaker & Sub", DeviceKind::headphones, true,
               BatteryState::not_reported()),
        device("fake-pen", "Pen Tablet", DeviceKind::other, true, BatteryState::unreadable(), none,
               0, true),
        device("fake-pad", "Game Controller", DeviceKind::gamepad, false, BatteryState::unreadable(),
               35, now - 95),
        device("fake-buds", "Old Earbuds", DeviceKind::headphones, false, BatteryState::unreadable()),
    };
  }
  // The left and right ends of the card outlines between these heights.
  ImRect outlines(float top, float bottom) const {
    const ImRect band({0, top}, {100000, bottom});
    return ui.drawn_bounds(band, palette().card_border).value_or(ImRect());
  }
};

TEST_F(Layout, CardsEndWithTheSettingsCardAndRefreshAndALargeWindowCentresThem) {
  many_devices();
  for (const ImVec2 display : {ImVec2{560, 720}, ImVec2{460, 420}, ImVec2{1500, 960}}) {
    ui.resize(display);
    frame();
    frame();
    const std::string size = std::to_string(static_cast<int>(display.x)) + " x " +
                             std::to_string(static_cast<int>(display.y));
    const auto refresh = ui.item("Refresh");
    const auto slider = ui.item("##threshold");
    ASSERT_TRUE(refresh && slider) << size;
    const ImRect cards = outlines(refresh->rect.Max.y + 12, slider->rect.Min.y - 40);
    // The settings card's outline from above the slider to below its last row, which takes in
    // its corners however many rows it has.
    const auto last_row = ui.exact_text("Automatically update");
    ASSERT_TRUE(last_row) << size;
    const ImRect settings = outlines(slider->rect.Min.y - 8, last_row->position.y + 36);
    // Outlines are drawn with a soft pixel either side.
    EXPECT_NEAR(cards.Max.x, refresh->rect.Max.x, 1.5f) << size;
    EXPECT_NEAR(cards.Max.x, settings.Max.x, 1.5f) << size;
    EXPECT_NEAR(cards.Min.x, settings.Min.x, 1.5f) << size;
    EXPECT_LE(cards.GetWidth(), 722.5f) << size;
    // Centred, or at the window's own margins.
    EXPECT_NEAR(cards.Min.x, display.x - cards.Max.x, 1.5f) << size;
    EXPECT_GE(cards.Min.x, 16.0f - 1) << size;
  }
  // The large window's margins take what the content does not.
  EXPECT_NEAR(content_side_margin(1500, 1.0f), 390, 0.01f);
  EXPECT_NEAR(content_side_margin(560, 1.0f), 16, 0.01f);
  EXPECT_NEAR(content_side_margin(1500, 1.5f), 210, 0.01f);
}

// A window about as low as its minimum, as on a small screen at 150 %: the settings and the
// footer keep their places at the bottom, whole, and the cards scroll in what is left above them
// (the settings card holds the alert rows too).
TEST_F(Layout, WhereEvenTheMinimumDoesNotFitTheListScrollsAndTheSettingsStay) {
  many_devices();
  const ImVec2 display{460, 430};
  ui.resize(display);
  frame();
  frame();
  const auto refresh = ui.item("Refresh");
  const auto slider = ui.item("##threshold");
  const auto version = ui.text("v1.2.3");
  ASSERT_TRUE(refresh && slider && version);
  EXPECT_GE(refresh->rect.Min.y, 0.0f);
  EXPECT_LE(slider->rect.Max.y, display.y);
  EXPECT_LE(version->position.y + 10, display.y);
  EXPECT_GT(slider->rect.Min.y, refresh->rect.Max.y);
  // A card shows when its name lies between Refresh and the settings card.
  const auto in_list = [&](const std::string& name) {
    const auto text = ui.exact_text(name);
    return text && text->position.y > refresh->rect.Max.y && text->position.y < slider->rect.Min.y;
  };
  EXPECT_FALSE(in_list("Old Earbuds"));

  // Over the middle of the list.
  ui.mouse_move({display.x / 2, (refresh->rect.Max.y + slider->rect.Min.y) / 2});
  for (int i = 0; i < 20; ++i) {
    ui.mouse_wheel(-1);
    frame();
  }
  frame();
  EXPECT_TRUE(in_list("Old Earbuds"));
  const auto slider_after = ui.item("##threshold");
  ASSERT_TRUE(slider_after);
  EXPECT_EQ(slider_after->rect.Min.y, slider->rect.Min.y);
}

TEST_F(Layout, RefreshShowsItWorksUntilAPollEnds) {
  many_devices();
  snapshot.polls_finished = 3;
  frame();
  const Item refresh = *ui.item("Refresh");
  const ImRect beside({refresh.rect.Min.x - 40, refresh.rect.Min.y}, {refresh.rect.Min.x, refresh.rect.Max.y});
  EXPECT_FALSE(ui.drawn_in(beside, palette().text_muted));
  click(refresh.rect.GetCenter());
  EXPECT_EQ(host.count("poll"), 1);
  EXPECT_TRUE(window.refreshing());
  EXPECT_TRUE(window.animating());
  EXPECT_TRUE(ui.drawn_in(beside, palette().text_muted)) << "no sign of the work beside Refresh";
  // A poll that ends (whatever it found) ends the sign.
  snapshot.polls_finished = 4;
  frame();
  EXPECT_FALSE(window.refreshing());
  EXPECT_FALSE(ui.drawn_in(beside, palette().text_muted));
}

TEST_F(Layout, TheEmptyListOffersTheBluetoothSettingsOnceNothingWasFound) {
  const std::string label(window_messages_for(Language::En).open_bluetooth_settings);
  snapshot.scanned = false;
  frame();
  EXPECT_FALSE(ui.item(label)) << "offered while still looking";
  snapshot.scanned = true;
  frame();
  const auto button = ui.item(label);
  ASSERT_TRUE(button);
  // Below the message, centred in the window.
  const auto message = ui.text("No paired Bluetooth devices");
  ASSERT_TRUE(message);
  EXPECT_GT(button->rect.Min.y, message->position.y);
  EXPECT_NEAR(button->rect.GetCenter().x, 280.0f, 1.0f);
  click(button->rect.GetCenter());
  EXPECT_EQ(host.count("open_bluetooth_settings"), 1);
  EXPECT_EQ(host.count("save"), 0);

  state.language = Language::De;
  state.messages = &messages_for(Language::De);
  frame();
  EXPECT_TRUE(ui.item("Bluetooth-Einstellungen öffnen"));
}

TEST_F(Layout, ACutNameOrStatusShowsWholeOnHoverAndOnFocus) {
  many_devices();
  ui.resize({560, 1600});  // the default width, tall enough for the presenter's card
  frame();
  const std::string name = snapshot.devices[3].name;
  // The card's name, not the banner's whole sentence.
  std::optional<DrawnText> cut;
  for (const DrawnText& text : ui.texts()) {
    if (text.text.rfind("Wireless Presenter", 0) == 0 && text.text.find(" is at ") == std::string::npos) {
      cut = text;
    }
  }
  ASSERT_TRUE(cut);
  ASSERT_NE(cut->text, name);
  hover({cut->position.x + 20, cut->position.y + 4});
  EXPECT_EQ(ui.tooltip(), name);
  const auto tooltip = ui.tooltip_rect();
  ASSERT_TRUE(tooltip);
  EXPECT_GT(tooltip->Min.y, cut->position.y + 4) << "the tooltip covers the name";
  // A name that fits shows no tooltip.
  const auto whole = ui.exact_text("Travel Mouse");
  ASSERT_TRUE(whole);
  hover({whole->position.x + 5, whole->position.y + 4});
  EXPECT_EQ(ui.tooltip(), std::nullopt);

  // By keyboard: Refresh, then each card's level bar and tray choice, to the presenter's choice.
  hover({2, 2});
  int tabs = 0;
  while (tabs < 12 && ui.tooltip() != name) {
    press(ImGuiKey_Tab);
    frame();
    ++tabs;
  }
  EXPECT_EQ(ui.tooltip(), name);
  // Refresh, then a level bar and a tray choice for each of the four cards with a level.
  EXPECT_EQ(tabs, 9);
}

// The tray choice is its radio button alone, named once above the cards, on hover and for screen
// readers, so that the status lines have the room; what a status line still has to cut shows
// whole on hover.
TEST_F(Layout, TheTrayChoiceLeavesTheRoomToTheStatusAndACutStatusShowsWhole) {
  many_devices();
  ui.resize({560, 1600});  // the default width, tall enough for every card
  frame();
  const auto radio = ui.items("##tray");
  ASSERT_EQ(radio.size(), snapshot.devices.size());
  EXPECT_NEAR(radio[0].rect.GetWidth(), radio[0].rect.GetHeight(), 0.5f) << "a label beside it";
  hover(radio[0].rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), "Tray icon");
  const auto heading = ui.exact_text("Tray icon");
  ASSERT_TRUE(heading) << "the column's heading";
  EXPECT_NEAR(heading->right, radio[0].rect.Max.x, 16.0f);
  EXPECT_LT(heading->position.y, radio[0].rect.Min.y);
  for (const Device& d : snapshot.devices) {
    EXPECT_TRUE(ui.exact_text(card_view(d, *state.messages, 20, now).status)) << d.name;
  }

  // French words are long: the longest status is cut, and shows whole under the mouse.
  state.language = Language::Fr;
  state.messages = &messages_for(Language::Fr);
  ui.resize({460, 1600});
  frame();
  const std::string whole = card_view(snapshot.devices[7], *state.messages, 20, now).status;
  std::optional<DrawnText> cut;
  for (const DrawnText& text : ui.texts()) {
    if (text.text.rfind("\u00C9teint ou hors de port\u00E9e \u00B7 aucun", 0) == 0) cut = text;
  }
  ASSERT_TRUE(cut);
  ASSERT_NE(cut->text, whole);
  hover({cut->position.x + 30, cut->position.y + 4});
  EXPECT_EQ(ui.tooltip(), whole);
}

TEST_F(Layout, ACopyThatCannotUpdateShowsTheChoiceOffAndSaysWhy) {
  const WindowMessages& texts = window_messages_for(Language::En);
  const struct {
    UpdateAvailability updates;
    std::string_view hint;
  } cases[] = {
      {UpdateAvailability::no_release_key, texts.update_needs_release_key},
      {UpdateAvailability::not_installed, texts.update_needs_setup},
      {UpdateAvailability::available, state.messages->auto_update_hint},
  };
  for (const auto& c : cases) {
    state.updates = c.updates;
    state.settings.auto_update = true;
    host.calls.clear();
    hover({2, 2});
    const auto box = control_showing("Automatically update");
    ASSERT_TRUE(box);
    // Inside the settings card, in the text colour of the other settings.
    EXPECT_EQ(ui.exact_text("Automatically update")->colour == palette().text_muted, false);
    const bool can = c.updates == UpdateAvailability::available;
    EXPECT_EQ(marked(*box), can) << c.hint;
    hover(box->rect.GetCenter());
    EXPECT_EQ(ui.tooltip(), std::string(c.hint));
    const auto tooltip = ui.tooltip_rect();
    ASSERT_TRUE(tooltip);
    EXPECT_FALSE(overlaps(*tooltip, box->rect)) << "the hover text covers its check box";
    click(box->rect.GetCenter());
    EXPECT_EQ(host.count("save"), can ? 1 : 0) << c.hint;
    EXPECT_EQ(state.settings.auto_update, !can) << c.hint;
  }
}

TEST_F(Layout, HoverTextsLeaveTheirControlsInView) {
  frame();
  for (const std::string shown : {"Show every device in the notification area", "English"}) {
    const auto control = control_showing(shown);
    ASSERT_TRUE(control) << shown;
    hover(control->rect.GetCenter());
    const auto tooltip = ui.tooltip_rect();
    ASSERT_TRUE(tooltip) << shown;
    EXPECT_FALSE(overlaps(*tooltip, control->rect)) << shown;
    EXPECT_LE(tooltip->Max.y, 720.0f) << shown;
  }
  // The chooser's hover text leaves the version beside it in view too.
  const auto version = ui.text("v1.2.3");
  ASSERT_TRUE(version);
  EXPECT_FALSE(overlaps(*ui.tooltip_rect(),
                        ImRect(version->position, {version->right, version->position.y + 10})));
}

TEST_F(Layout, KindLabelsGrowForEastAsianScripts) {
  many_devices();
  frame();
  const float latin = ui.fonts().kind_label->FontSize;
  const float latin_name = ui.exact_text("Travel Mouse")->position.y;
  for (const Language language : {Language::Ja, Language::Ko, Language::ZhHans, Language::ZhHant}) {
    state.language = language;
    state.messages = &messages_for(language);
    host.install_fonts(language, Language::En);
    frame();
    EXPECT_EQ(ui.fonts().kind_label->FontSize, kKindLabelSizeEastAsian) << language_code(language);
  }
  EXPECT_EQ(latin, kKindLabelSize);
  EXPECT_GT(kKindLabelSizeEastAsian, kKindLabelSize);
  for (const Language language : {Language::En, Language::Ru, Language::Tr}) {
    EXPECT_EQ(kind_label_size(language), kKindLabelSize) << language_code(language);
  }
  (void)latin_name;
}

}  // namespace
}  // namespace quorrel::ui::testing
