/*
 * Drives the settings controls with simulated mouse and keyboard input, frame by frame, and checks
 * the result in three places: the calls recorded by the host, the window's state, and the texts,
 * marks and colours drawn. Input takes effect only once a frame has run, so each step queues an
 * event, runs frames and then looks. The host's call list keeps growing during a test, so a test
 * that compares the whole list clears it just before the action it measures, or relies on the
 * fixture having cleared it.
 */
#include <gtest/gtest.h>

#include "contrast.h"
#include "core/text/broadcast_messages.h"
#include "ui/window/looks.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

// Each test starts with one frame already drawn, because an item can be looked up only after it
// has been drawn. Calls recorded by that first frame are dropped, so a later comparison sees only
// what the test itself caused.
class SettingsControls : public WindowTest {
 protected:
  SettingsControls() {
    frame();
    slider = *ui.item("##threshold");
    host.calls.clear();
  }

  // Where ImGui's integer slider puts a value: its grab, as wide as the larger of a value's
  // share and the style's minimum, travels between the frame's ends less 2 pixels each.
  float slider_x(int value) const {
    // The range 5 to 50 holds 46 whole values with 45 steps between them, hence the two divisors.
    // For a frame 464 pixels wide, length is 460 and one share is 10. If the style's minimum is no
    // larger, the grab's centre travels from Min.x + 7 for 5 to Min.x + 457 for 50, 10 pixels a
    // value.
    const float length = slider.rect.GetWidth() - 4;
    const float grab = std::max(length / 46, ImGui::GetStyle().GrabMinSize);
    return slider.rect.Min.x + 2 + grab / 2 + (length - grab) * (value - 5) / 45.0f;
  }
  // One entry for each save, in order and with repeats kept, so a value saved twice fails a
  // comparison with the expected list.
  std::vector<int> saved_thresholds() const {
    std::vector<int> values;
    for (const Settings& s : host.saved) values.push_back(s.threshold);
    return values;
  }
  // Moves the keyboard focus with Tab until it is on the item.
  void tab_to(const std::string& label) {
    for (int i = 0; i < 20; ++i) {
      press(ImGuiKey_Tab);
      // Looked up again after every Tab, as the item belongs to the frame just drawn. The limit of
      // 20 turns an unreachable item into a failure instead of an endless loop.
      const auto target = ui.item(label);
      if (target && ui.context()->NavId == target->id) return;
    }
    // FAIL returns from this helper only; the calling test carries on with the focus wherever it
    // ended up.
    FAIL() << "Tab never reached " << label;
  }

  // Moves the keyboard focus with Tab until it is on the chooser, which reports no label.
  void tab_to_chooser(const Item& chooser) {
    for (int i = 0; i < 20; ++i) {
      press(ImGuiKey_Tab);
      if (ui.context()->NavId == chooser.id) return;
    }
    FAIL() << "Tab never reached the language chooser";
  }

  // Taken in the constructor and not refreshed, so its rectangle is the one from the first frame.
  Item slider;
};

// The press lands on the grab's centre for 20, the value already set, so it changes nothing and
// the first save is 21.
TEST_F(SettingsControls, DragSavesEveryValueOnTheWayAndPollsOnceAtTheEnd) {
  const float y = slider.rect.GetCenter().y;
  ui.mouse_move({slider_x(20), y});
  frame();
  ui.mouse_button(true);
  frame();
  // Steps of one pixel are finer than the distance between two values, so none is skipped. The
  // last step ends less than a pixel short of the centre for 30, which still rounds to 30.
  for (float x = slider_x(20); x <= slider_x(30); x += 1.0f) {
    ui.mouse_move({x, y});
    frame();
  }
  // The button is still down here: saving and publishing follow each value, while the poll waits
  // for the release.
  EXPECT_EQ(host.count("poll"), 0);
  EXPECT_EQ(saved_thresholds(), (std::vector<int>{21, 22, 23, 24, 25, 26, 27, 28, 29, 30}));
  EXPECT_EQ(host.count("publish"), 10);
  ui.mouse_button(false);
  frame();
  // A second frame after the release would expose a poll that repeats.
  frame();
  EXPECT_EQ(host.count("poll"), 1);
  EXPECT_EQ(state.settings.threshold, 30);
  EXPECT_TRUE(ui.exact_text("30%"));
}

TEST_F(SettingsControls, TheSliderStopsAtFiveAndFifty) {
  const float y = slider.rect.GetCenter().y;
  ui.mouse_move({slider.rect.Min.x + 10, y});
  frame();
  ui.mouse_button(true);
  frame();
  ui.mouse_move({slider.rect.Min.x - 300, y});
  frame();
  EXPECT_EQ(state.settings.threshold, 5);
  ui.mouse_move({slider.rect.Max.x + 300, y});
  frame();
  EXPECT_EQ(state.settings.threshold, 50);
  ui.mouse_button(false);
  frame();
  // One poll for the whole drag, although the value went to both ends on the way.
  EXPECT_EQ(host.count("poll"), 1);

  // The keyboard cannot pass the end either: nothing changes, nothing is saved.
  tab_to("##threshold");
  press(ImGuiKey_Space);
  host.calls.clear();
  press(ImGuiKey_RightArrow);
  EXPECT_EQ(state.settings.threshold, 50);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(SettingsControls, ArrowKeysSavePublishAndPollInTheSameFrame) {
  tab_to("##threshold");
  press(ImGuiKey_Space);  // takes the slider in hand
  host.calls.clear();
  // The key is sent by hand because press() would also release it and draw again before the
  // checks, hiding a poll that came late.
  ui.key(ImGuiKey_RightArrow, true);
  frame();
  EXPECT_EQ(state.settings.threshold, 21);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
  ui.key(ImGuiKey_RightArrow, false);
  frame();
  press(ImGuiKey_LeftArrow);
  press(ImGuiKey_LeftArrow);
  EXPECT_EQ(state.settings.threshold, 19);
  // The list was last cleared before the first arrow, so the three polls belong to the three key
  // presses: 20 to 21, to 20, to 19.
  EXPECT_EQ(host.count("poll"), 3);
}

// A typed value is brought into the range when committed: 99 becomes 50 and 3 becomes 5. An
// emptied entry, Escape and an unchanged 20 all leave 20 in place.
TEST_F(SettingsControls, TypedThresholdAppliesOnceWhenCommittedAndEscapeKeepsTheOldOne) {
  enum class End { enter, click_away, escape };
  const struct {
    const char* typed;  // one character a frame; "\b" empties the entry
    End end;
    int expected;
  } cases[] = {
      {"25", End::enter, 25},      {"25", End::click_away, 25}, {"25", End::escape, 20},
      {"99", End::enter, 50},      {"3", End::enter, 5},        {"\b", End::enter, 20},
      {"20", End::enter, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " ended by " + std::to_string(static_cast<int>(c.end)));
    // Each case starts again from 20, and the frame lets the box show it before it is opened.
    state.settings.threshold = 20;
    frame();
    const Item box = *ui.item("##threshold_value");
    host.calls.clear();
    host.saved.clear();
    host.published_thresholds.clear();
    host.polled_thresholds.clear();

    // Ctrl+click turns the box into a text entry with its text selected.
    ui.ctrl(true);
    click(box.rect.GetCenter());
    ui.ctrl(false);
    ASSERT_TRUE(ImGui::TempInputIsActive(box.id));
    for (const char* k = c.typed; *k != '\0'; ++k) {
      // The whole text is selected when the entry opens, so a single Backspace empties it.
      if (*k == '\b') {
        press(ImGuiKey_Backspace);
      } else {
        const char one[] = {*k, '\0'};
        ui.type(one);
        frame();
        frame();
      }
      // Checked after every key: the "2" of "25" is below the range, and applying it early would
      // save a threshold nobody meant.
      EXPECT_TRUE(host.calls.empty()) << "applied while typing";
      EXPECT_EQ(state.settings.threshold, 20);
    }
    switch (c.end) {
      case End::enter:
        press(ImGuiKey_Enter);
        break;
      case End::escape:
        press(ImGuiKey_Escape);
        break;
      case End::click_away:
        click({box.rect.Min.x, box.rect.Max.y + 40});
        break;
    }
    EXPECT_FALSE(ImGui::TempInputIsActive(box.id));
    EXPECT_EQ(state.settings.threshold, c.expected);
    // An expected 20 means nothing changed, so there must be no save, no publish and no poll, not
    // even with the same value.
    if (c.expected == 20) {
      EXPECT_TRUE(host.calls.empty());
    } else {
      EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish", "poll"}));
      EXPECT_EQ(saved_thresholds(), std::vector<int>{c.expected});
      // The host notes the threshold from the window's state at the moment of each call, so these
      // two lists also prove that the state is updated before publishing and polling.
      EXPECT_EQ(host.published_thresholds, std::vector<int>{c.expected});
      EXPECT_EQ(host.polled_thresholds, std::vector<int>{c.expected});
    }
    frame();
    EXPECT_TRUE(ui.exact_text(std::to_string(c.expected) + "%"));
  }
}

// Text on a selection is white by design, at 4.5:1 on the light look's accent and 3.3:1 on the
// dark one's; whatever state a selected text is in, it is never harder to read than that.
double designed_selection_contrast() {
  // Uses the style in force, so the look must be set before the call. The tiny allowance keeps
  // rounding from failing a pair of colours that matches the design exactly.
  return contrast(kSelectionText, ImGui::GetColorU32(ImGuiCol_Header)) - 1e-6;
}

TEST_F(SettingsControls, TheCurrentLanguageStaysReadableHoveredPressedAndFocusedInBothLooks) {
  for (const Theme look : {Theme::light, Theme::dark}) {
    SCOPED_TRACE(look == Theme::light ? "light" : "dark");
    theme = look;
    // Both settings are needed: theme picks the palette handed to the window, while the style
    // colours ImGui's own widgets. Changing one alone would mix the two looks.
    ImGui::GetStyle() = make_style(look);
    // The entry's text against every fill ImGui may give a list entry, where drawn on it.
    const auto readable = [&](const std::string& name, const char* state) {
      SCOPED_TRACE(std::string(name) + " " + state);
      const auto entry = ui.item(name);
      // Inside a lambda a failed ASSERT leaves only the lambda; the test goes on to its next
      // state.
      ASSERT_TRUE(entry) << "the list is not open";
      std::optional<DrawnText> text;
      for (const DrawnText& t : ui.texts()) {
        // The chooser may show the same name, so only text inside the entry's rectangle counts,
        // and the last one drawn wins because it lies on top.
        if (t.text == name && entry->rect.Contains(t.position)) text = t;
      }
      ASSERT_TRUE(text);
      // Counts the fills found, since an entry drawn with none of them would otherwise pass
      // without a single contrast check.
      int fills = 0;
      for (const ImGuiCol fill : {ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive}) {
        const ImU32 colour = ImGui::GetColorU32(fill);
        if (!ui.drawn_in(entry->rect, colour)) continue;
        ++fills;
        EXPECT_GE(contrast(text->colour, colour), std::min(4.5, designed_selection_contrast()))
            << ImGui::GetStyleColorName(fill);
      }
      EXPECT_GT(fills, 0) << "nothing marks the entry";
    };

    frame();
    const Item chooser = *control_showing("English");
    click(chooser.rect.GetCenter());
    const Item english = *ui.item("English");
    hover(english.rect.GetCenter());
    readable("English", "hovered");
    ui.mouse_button(true);
    frame();
    readable("English", "pressed");
    // Releasing over the entry would choose it; moving off first keeps this pass to looking only.
    ui.mouse_move({0, 0});  // let go away from the list
    frame();
    ui.mouse_button(false);
    frame();
    press(ImGuiKey_Escape);

    // From the keyboard the list opens with the focus on the current language.
    tab_to_chooser(chooser);
    press(ImGuiKey_Space);
    readable("English", "focused");
    press(ImGuiKey_Escape);
    EXPECT_FALSE(ui.item("Deutsch"));
    // Never cleared within this test, so it covers both looks: opening, hovering, pressing and
    // closing the list must not reach the host.
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(SettingsControls, TheSelectedPartOfATypedValueIsDrawnInTheSelectionsTextColour) {
  for (const Theme look : {Theme::light, Theme::dark}) {
    SCOPED_TRACE(look == Theme::light ? "light" : "dark");
    theme = look;
    ImGui::GetStyle() = make_style(look);
    frame();
    const Item box = *ui.item("##threshold_value");
    ui.ctrl(true);
    click(box.rect.GetCenter());  // the entry opens with all of "20" selected
    ui.ctrl(false);
    std::optional<DrawnText> top;  // of the texts in the box, the one drawn last
    for (const DrawnText& t : ui.texts()) {
      if (t.text == "20" && box.rect.Contains(t.position)) top = t;
    }
    ASSERT_TRUE(top);
    EXPECT_GE(contrast(top->colour, ImGui::GetColorU32(ImGuiCol_TextSelectedBg)),
              std::min(4.5, designed_selection_contrast()));
    // Closes the entry, so the next look opens it afresh with its text selected.
    press(ImGuiKey_Escape);
  }
}

// Drawing a value outside 5 to 50 neither corrects nor saves it. The first move does, and the test
// asks only that the result lies in the range, not which value it is.
TEST_F(SettingsControls, StoredThresholdOutsideTheRangeShowsAsItIsUntilMoved) {
  state.settings.threshold = 3;
  frame();
  frame();
  EXPECT_TRUE(ui.exact_text("3%"));
  state.settings.threshold = 255;
  frame();
  EXPECT_TRUE(ui.exact_text("255%"));
  EXPECT_TRUE(host.saved.empty());

  tab_to("##threshold");
  press(ImGuiKey_Space);
  press(ImGuiKey_LeftArrow);
  EXPECT_GE(state.settings.threshold, 5);
  EXPECT_LE(state.settings.threshold, 50);
  // Must hold before back() is called, which is undefined on an empty vector.
  ASSERT_FALSE(host.saved.empty());
  EXPECT_EQ(host.saved.back().threshold, state.settings.threshold);
}

TEST_F(SettingsControls, StartWithWindowsShowsWhatTheRegistryHolds) {
  state.autostart_enabled = host.registry_autostart = true;
  host.autostart_writes = false;  // the value cannot be removed
  frame();
  const Item box = *control_showing("Start with Windows");
  EXPECT_TRUE(marked(box));
  // The click is spelled out because click() draws once more after the release, and the box must
  // already be right in the frame that takes the click.
  ui.mouse_move(box.rect.GetCenter());
  frame();
  ui.mouse_button(true);
  frame();
  ui.mouse_button(false);
  frame();  // the click lands in this frame
  // The write is followed by a read, and the box follows the read: the refused removal leaves it
  // ticked.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"set_autostart(off)", "read_autostart"}));
  EXPECT_TRUE(state.autostart_enabled);
  EXPECT_TRUE(marked(*control_showing("Start with Windows")));  // in the frame of the click

  host.autostart_writes = true;
  click(box.rect.GetCenter());
  EXPECT_FALSE(state.autostart_enabled);
  EXPECT_FALSE(host.registry_autostart);
  EXPECT_FALSE(marked(*control_showing("Start with Windows")));
  EXPECT_EQ(host.count("save"), 0);  // the settings file is not touched
}

TEST_F(SettingsControls, AutomaticUpdateSavesOnlyThatAndExplainsItselfOnHover) {
  const Item box = *control_showing("Automatically update");
  EXPECT_TRUE(marked(box));
  hover(box.rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), std::string(state.messages->auto_update_hint));
  click(box.rect.GetCenter());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save"}));
  // Default settings with one field changed; comparing the whole structure also catches any other
  // setting altered by the click.
  Settings expected;
  expected.auto_update = false;
  EXPECT_EQ(host.saved.back(), expected);
}

TEST_F(SettingsControls, EveryDeviceIconSavesPublishesAndExplainsItselfOnHover) {
  const Item box = *control_showing("Show every device in the notification area");
  const Item autostart = *control_showing("Start with Windows");
  EXPECT_GT(box.rect.Min.y, autostart.rect.Min.y) << "below Start with Windows";
  EXPECT_FALSE(marked(box));
  hover(box.rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), std::string(state.messages->device_icons_hint));
  Settings expected;
  // Turned on, then off again, so both directions must save and publish.
  for (const bool on : {true, false}) {
    host.calls.clear();
    click(box.rect.GetCenter());
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish"}));
    expected.device_icons = on;
    EXPECT_EQ(host.saved.back(), expected);
    EXPECT_EQ(marked(*control_showing("Show every device in the notification area")), on);
  }
}

TEST_F(SettingsControls, TheEarbudsOptionShowsForPairedAppleEarbudsOnlyAndSavesAndPublishes) {
  const std::string label = "Read the batteries of Apple earbuds from their broadcasts";
  EXPECT_FALSE(control_showing(label)) << "nothing of the sort paired";
  state.earbuds_paired = true;
  frame();
  const auto found = control_showing(label);
  ASSERT_TRUE(found);
  // After "fully charged", before the sharing option.
  EXPECT_GT(found->rect.Min.y,
            control_showing("Tell me when a device is fully charged")->rect.Min.y);
  EXPECT_LT(found->rect.Min.y,
            control_showing("Share battery levels with other programs")->rect.Min.y);
  EXPECT_FALSE(marked(*found)) << "off by default";
  hover(found->rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), std::string(broadcast_messages_for(Language::En).option_hint));
  host.calls.clear();
  click(found->rect.GetCenter());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"save", "publish"}));
  Settings expected;
  expected.earbud_broadcasts = true;
  EXPECT_EQ(host.saved.back(), expected);
  // Once on it stays in reach to be turned off, whatever is paired.
  state.earbuds_paired = false;
  frame();
  ASSERT_TRUE(control_showing(label));
  EXPECT_TRUE(marked(*control_showing(label)));
}

TEST_F(SettingsControls, DeutschSwitchesEverythingFromTheNextFrameAndEnglishIsStoredToo) {
  // With a German locale, English differs from what detection gives, so the last step can show
  // that it is stored as a choice of its own.
  host.locale = Language::De;
  const auto found = control_showing("English");
  ASSERT_TRUE(found);
  const Item chooser = *found;
  hover(chooser.rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), "Language");
  click(chooser.rect.GetCenter());
  const auto deutsch = ui.item("Deutsch");
  ASSERT_TRUE(deutsch) << "the list did not open";
  EXPECT_TRUE(ui.item("Chinese (Traditional)"));
  click(deutsch->rect.GetCenter());

  EXPECT_EQ(host.calls, (std::vector<std::string>{"install_fonts", "save", "publish"}));
  EXPECT_EQ(host.saved.back().language, Language::De);
  // Noted from the state during the publish call, so the new language must be in place before
  // publishing.
  EXPECT_EQ(host.published_languages, std::vector<Language>{Language::De});  // the tray's texts
  EXPECT_EQ(state.language, Language::De);
  EXPECT_TRUE(ui.text(std::string(messages_for(Language::De).devices_heading)));
  EXPECT_TRUE(ui.exact_text("Deutsch"));
  // Reuses the rectangle from before the switch, which relies on its centre still lying on the
  // chooser in German.
  hover(chooser.rect.GetCenter());
  EXPECT_EQ(ui.tooltip(), std::string(messages_for(Language::De).language_label));

  // Choosing the current language again changes nothing.
  host.calls.clear();
  click(chooser.rect.GetCenter());
  click(ui.item("Deutsch")->rect.GetCenter());
  EXPECT_TRUE(host.calls.empty());

  click(chooser.rect.GetCenter());
  click(ui.item("English")->rect.GetCenter());
  EXPECT_EQ(host.saved.back().language, Language::En);  // stored, no longer following the locale
  EXPECT_TRUE(ui.text("Bluetooth devices"));
}

}  // namespace
}  // namespace quorrel::ui::testing
