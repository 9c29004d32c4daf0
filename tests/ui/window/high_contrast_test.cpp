#include "ui/window/high_contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "contrast.h"
#include "headless.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

ImU32 u32(unsigned rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF); }

// Eight colours that are all different, so that a colour taken from the wrong system colour shows.
constexpr SystemColours kDistinct{.window = 0x101820,
                                  .window_text = 0xF0E0D0,
                                  .highlight = 0x2080F0,
                                  .highlight_text = 0x000010,
                                  .hot_light = 0xF0F000,
                                  .gray_text = 0x80A080,
                                  .button_face = 0x302010,
                                  .button_text = 0xE0F0FF};

// Windows' own high-contrast themes: black, white, and two of the newer ones.
const std::pair<const char*, SystemColours> kThemes[] = {
    {"black", {0x000000, 0xFFFFFF, 0x1AEBFF, 0x000000, 0xFFFF00, 0x3FF23F, 0x000000, 0xFFFFFF}},
    {"white", {0xFFFFFF, 0x000000, 0x37006E, 0xFFFFFF, 0x00009F, 0x600000, 0xFFFFFF, 0x000000}},
    {"aquatic", {0x202020, 0xFFFFFF, 0x8EE3F0, 0x263B50, 0x75E9FC, 0xA6A6A6, 0x202020, 0xFFFFFF}},
    {"desert", {0xFFFAEF, 0x3D3D3D, 0x903909, 0xFFF5E3, 0x1C5E75, 0x676767, 0xFFFAEF, 0x202020}},
    {"distinct", kDistinct},
};

// The text-on-fill pairs a high-contrast theme is made of; nothing else is known to be readable.
std::set<std::pair<ImU32, ImU32>> system_pairs(const SystemColours& c) {
  return {{u32(c.window_text), u32(c.window)},       {u32(c.highlight_text), u32(c.highlight)},
          {u32(c.button_text), u32(c.button_face)},  {u32(c.hot_light), u32(c.window)},
          {u32(c.gray_text), u32(c.window)}};
}

// Every text colour against every fill it is drawn on, as in the other looks' test, but each pair
// must be one the theme chose: then it is as readable as the user made it, whatever the colours.
TEST(HighContrast, EveryTextSitsOnTheFillTheThemePairsItWith) {
  const Headless ui;
  using Source = std::function<ImU32(const Palette&, const ImGuiStyle&)>;
  const auto style = [](ImGuiCol field) -> Source {
    return [field](const Palette&, const ImGuiStyle& s) {
      return ImGui::ColorConvertFloat4ToU32(s.Colors[field]);
    };
  };
  const auto own = [](ImU32 Palette::*field) -> Source {
    return [field](const Palette& p, const ImGuiStyle&) { return p.*field; };
  };
  struct Named {
    const char* name;
    Source colour;
  };
  const Named body_text{"text", style(ImGuiCol_Text)}, check{"check mark", style(ImGuiCol_CheckMark)},
      disabled{"disabled text", style(ImGuiCol_TextDisabled)}, text{"palette text", own(&Palette::text)},
      muted{"text_muted", own(&Palette::text_muted)}, danger{"danger", own(&Palette::danger)},
      caution{"caution", own(&Palette::caution)}, accent{"accent", own(&Palette::accent)},
      selected{"selection text", own(&Palette::selection_text)},
      button_text{"button text", own(&Palette::button_text)};
  const Named background{"background", own(&Palette::background)},
      card{"card", own(&Palette::card)}, accent_soft{"accent_soft", own(&Palette::accent_soft)},
      track{"track", own(&Palette::track)}, button{"button", own(&Palette::button)},
      popup{"pop-up", style(ImGuiCol_PopupBg)}, frame{"control", style(ImGuiCol_FrameBg)},
      frame_hovered{"control hovered", style(ImGuiCol_FrameBgHovered)},
      frame_pressed{"control pressed", style(ImGuiCol_FrameBgActive)},
      arrow{"chooser arrow", style(ImGuiCol_Button)},
      arrow_hovered{"chooser arrow hovered", style(ImGuiCol_ButtonHovered)},
      entry_hovered{"list entry hovered", style(ImGuiCol_HeaderHovered)},
      entry_pressed{"list entry pressed", style(ImGuiCol_HeaderActive)},
      selection{"selection", style(ImGuiCol_Header)},
      text_selection{"text selection", style(ImGuiCol_TextSelectedBg)};
  const struct {
    Named text;
    std::vector<Named> fills;
  } drawn[] = {
      {text, {background, card}},
      {muted, {background, card}},
      {danger, {card, track}},  // low levels, the banners' titles, their bars
      {caution, {card}},
      {accent, {accent_soft}},
      {body_text,
       {background, card, popup, frame, frame_hovered, frame_pressed, arrow, arrow_hovered,
        entry_hovered, entry_pressed}},
      {check, {frame, frame_hovered, frame_pressed}},
      {disabled, {background, card, popup, frame}},
      {selected, {selection, text_selection}},
      {button_text, {button}},
  };
  for (const auto& [name, colours] : kThemes) {
    const Palette palette = high_contrast_palette(colours);
    const ImGuiStyle look = high_contrast_style(colours);
    const auto pairs = system_pairs(colours);
    for (const auto& [text, fills] : drawn) {
      for (const Named& fill : fills) {
        const std::pair<ImU32, ImU32> pair{text.colour(palette, look), fill.colour(palette, look)};
        EXPECT_TRUE(pairs.count(pair)) << name << ": " << text.name << " on " << fill.name;
        // Windows' own themes are readable, and so stay the window's pairs.
        if (std::string(name) != "distinct") {
          EXPECT_GE(contrast(pair.first, pair.second), 4.5) << name << ": " << text.name << " on "
                                                            << fill.name;
        }
      }
    }
  }
}

TEST(HighContrast, EveryColourOfTheLookIsASystemColour) {
  const Headless ui;
  const SystemColours& c = kDistinct;
  const std::set<ImU32> system{u32(c.window),         u32(c.window_text), u32(c.highlight),
                               u32(c.highlight_text), u32(c.hot_light),   u32(c.gray_text),
                               u32(c.button_face),    u32(c.button_text)};
  const ImGuiStyle style = high_contrast_style(c);
  for (int i = 0; i < ImGuiCol_COUNT; ++i) {
    const ImVec4 colour = style.Colors[i];
    if (i == ImGuiCol_BorderShadow) {
      EXPECT_EQ(colour.w, 0.0f) << "a shadow would draw a second, blurred outline";
      continue;
    }
    EXPECT_TRUE(system.count(ImGui::ColorConvertFloat4ToU32(colour)))
        << ImGui::GetStyleColorName(i);
  }
  const Palette p = high_contrast_palette(c);
  for (const ImU32 colour : {p.background, p.card, p.card_border, p.text, p.text_muted, p.accent,
                             p.accent_soft, p.track, p.good, p.caution, p.danger, p.selection_text,
                             p.button, p.button_text}) {
    EXPECT_TRUE(system.count(colour)) << std::hex << colour;
  }
  EXPECT_TRUE(p.high_contrast);
  EXPECT_FALSE(palette_for(Theme::light).high_contrast);
  EXPECT_FALSE(palette_for(Theme::dark).high_contrast);
  // Outlines round every control, pop-up and tooltip.
  EXPECT_GE(style.FrameBorderSize, 1.0f);
  EXPECT_GE(style.PopupBorderSize, 1.0f);
  EXPECT_GE(style.WindowBorderSize, 1.0f);
  EXPECT_EQ(ImGui::ColorConvertFloat4ToU32(style.Colors[ImGuiCol_Border]), u32(c.window_text));
}

class HighContrastWindow : public WindowTest {
 protected:
  HighContrastWindow() {
    theme = Theme::contrast;
    system_colours = kDistinct;
    ImGui::GetStyle() = high_contrast_style(kDistinct);
    snapshot.devices = {
        device("a", "Mouse A", DeviceKind::mouse, true, BatteryState::make_level(64), 64),
        device("b", "Phones B", DeviceKind::headphones, true, BatteryState::make_level(18), 18),
        device("c", "Pad C", DeviceKind::gamepad, true, BatteryState::make_level(21), 21),
        device("d", "Old D", DeviceKind::keyboard, false, BatteryState::unreadable(), 35, now - 95),
    };
    snapshot.scanned = true;
    state.settings.threshold = 20;
    state.autostart_enabled = true;
  }

  // The bounds of what was drawn in this colour around the rectangle (one pixel beyond it).
  std::optional<ImRect> around(const ImRect& rect, ImU32 colour) const {
    ImRect wider = rect;
    wider.Expand(1.5f);
    return ui.drawn_bounds(wider, colour);
  }
  // Whether an outline in this colour runs round the rectangle: drawn at all four of its edges.
  bool outlined(const ImRect& rect, ImU32 colour) const {
    const auto bounds = around(rect, colour);
    const float slack = 1.5f;
    return bounds && std::abs(bounds->Min.x - rect.Min.x) <= slack &&
           std::abs(bounds->Min.y - rect.Min.y) <= slack &&
           std::abs(bounds->Max.x - rect.Max.x) <= slack &&
           std::abs(bounds->Max.y - rect.Max.y) <= slack;
  }
};

TEST_F(HighContrastWindow, DrawsNothingButSystemColours) {
  frame();
  const SystemColours& c = kDistinct;
  const std::set<ImU32> system{u32(c.window),         u32(c.window_text), u32(c.highlight),
                               u32(c.highlight_text), u32(c.hot_light),   u32(c.gray_text),
                               u32(c.button_face),    u32(c.button_text)};
  ASSERT_FALSE(ui.vertices().empty());
  std::set<ImU32> strays;
  for (const ImDrawVert& v : ui.vertices()) {
    // Anti-aliased edges fade out in alpha; their colour is still the system's.
    if (!system.count(v.col | IM_COL32_A_MASK)) strays.insert(v.col);
  }
  EXPECT_TRUE(strays.empty()) << strays.size() << " colours beside the system's, first "
                              << std::hex << *strays.begin();
}

TEST_F(HighContrastWindow, OutlinesEveryControlBarAndLabel) {
  frame();
  const ImU32 line = u32(kDistinct.window_text);
  // ImGui's own controls, and the squares of our check boxes.
  for (const char* label : {"##threshold", "##threshold_value"}) {
    const auto control = ui.item(label);
    ASSERT_TRUE(control) << label;
    EXPECT_TRUE(outlined(control->rect, line)) << label;
  }
  for (const char* shown : {"Start with Windows", "Automatically update", "English"}) {
    const auto control = control_showing(shown);
    ASSERT_TRUE(control) << shown;
    ImRect box = control->rect;
    if (std::string(shown) != "English") box.Max.x = box.Min.x + box.GetHeight();
    EXPECT_TRUE(outlined(box, line)) << shown;
  }
  const auto radios = ui.items("##tray");
  ASSERT_EQ(radios.size(), 4u);
  const ImRect circle(radios[0].rect.Min,
                      {radios[0].rect.Min.x + radios[0].rect.GetHeight(), radios[0].rect.Max.y});
  EXPECT_TRUE(around(circle, line)) << "the tray choice's circle";

  // The Refresh button in the theme's button colours, outlined in its text colour.
  const auto refresh = ui.item("Refresh");
  ASSERT_TRUE(refresh);
  EXPECT_TRUE(outlined(refresh->rect, u32(kDistinct.button_text)));
  EXPECT_TRUE(ui.drawn_in(refresh->rect, u32(kDistinct.button_face)));
  EXPECT_EQ(ui.exact_text("Refresh")->colour, u32(kDistinct.button_text));

  // The level bar: its fill runs to 64 %, its outline on to the full width.
  const DrawnText level = *ui.exact_text("64%");
  const ImRect below({0, level.position.y + 10}, {560, level.position.y + 40});
  const auto fill = ui.drawn_bounds(below, u32(kDistinct.highlight));
  ASSERT_TRUE(fill);
  const auto bar_outline = ui.drawn_bounds(ImRect({0, fill->Min.y - 1}, {560, fill->Max.y + 1}), line);
  ASSERT_TRUE(bar_outline);
  EXPECT_NEAR(bar_outline->Min.x, fill->Min.x, 2.5f);
  EXPECT_GT(bar_outline->Max.x, fill->Max.x + 0.4f * fill->GetWidth());

  // The kind label is a box of its own, not only a word.
  const DrawnText kind = *ui.exact_text("Mouse");
  const auto box = ui.drawn_bounds(
      ImRect({kind.position.x - 12, kind.position.y - 8}, {kind.right + 12, kind.position.y + 20}),
      line);
  ASSERT_TRUE(box);
  EXPECT_LT(box->Min.x, kind.position.x - 2);
  EXPECT_GT(box->Max.x, kind.right + 2);
}

TEST_F(HighContrastWindow, ALowLevelIsSaidInWordsOnItsCard) {
  // Colour alone tells a low level in the other looks; the words come only with high contrast.
  for (const Theme look : {Theme::contrast, Theme::light}) {
    theme = look;
    frame();
    const bool contrast = look == Theme::contrast;
    const auto low = ui.text("Low battery \u00B7 Connected");
    EXPECT_EQ(low.has_value(), contrast);
    if (low) {
      EXPECT_EQ(low->colour, u32(kDistinct.window_text));
    }
    // At the threshold (18 % under 20 %) only; 21 % and a device that is off say nothing of it.
    int marked = 0;
    for (const DrawnText& text : ui.texts()) {
      if (text.text.rfind("Low battery \u00B7", 0) == 0) ++marked;
    }
    EXPECT_EQ(marked, contrast ? 1 : 0);
    if (contrast) {
      EXPECT_EQ(ui.exact_text("18%")->colour, u32(kDistinct.hot_light));
    }
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
