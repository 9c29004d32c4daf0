#include "ui/window/looks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "contrast.h"
#include "headless.h"
#include "ui/window/palette.h"

namespace quorrel::ui::testing {
namespace {

unsigned rgb_of(const ImVec4& c) {
  const auto byte = [](float v) { return static_cast<unsigned>(v * 255.0f + 0.5f); };
  EXPECT_EQ(c.w, 1.0f);
  return (byte(c.x) << 16) | (byte(c.y) << 8) | byte(c.z);
}

TEST(Looks, EveryRowOfTheThemeReachesItsImGuiColour) {
  const Headless ui;  // ImGui's stock styles need a context
  const struct {
    ImGuiCol field;
    unsigned light, dark;
  } rows[] = {
      {ImGuiCol_Text, 0x181C25, 0xE8EAEF},           {ImGuiCol_CheckMark, 0x181C25, 0xE8EAEF},
      {ImGuiCol_Border, 0xE1E4EA, 0x2F333D},         {ImGuiCol_NavHighlight, 0x2F6BFF, 0x5688FF},
      {ImGuiCol_FrameBg, 0xDDE2EC, 0x3E4452},        {ImGuiCol_Button, 0xFFFFFF, 0x262A33},
      {ImGuiCol_FrameBgHovered, 0xECEFF5, 0x303540}, {ImGuiCol_ButtonHovered, 0xECEFF5, 0x303540},
      {ImGuiCol_HeaderHovered, 0xECEFF5, 0x303540},  {ImGuiCol_FrameBgActive, 0xE8EFFF, 0x24304E},
      {ImGuiCol_ButtonActive, 0xE8EFFF, 0x24304E},   {ImGuiCol_HeaderActive, 0xE8EFFF, 0x24304E},
      {ImGuiCol_Header, 0x2F6BFF, 0x5688FF},         {ImGuiCol_SliderGrab, 0x2F6BFF, 0x5688FF},
      {ImGuiCol_TextSelectedBg, 0x2F6BFF, 0x5688FF}, {ImGuiCol_PopupBg, 0xFFFFFF, 0x1E2128},
      {ImGuiCol_WindowBg, 0xF4F5F8, 0x15171C},       {ImGuiCol_TableRowBgAlt, 0xF4F5F8, 0x15171C},
      {ImGuiCol_ScrollbarBg, 0xFFFFFF, 0x1E2128},
  };
  const ImGuiStyle light = make_style(Theme::light);
  const ImGuiStyle dark = make_style(Theme::dark);
  for (const auto& row : rows) {
    EXPECT_EQ(rgb_of(light.Colors[row.field]), row.light) << ImGui::GetStyleColorName(row.field);
    EXPECT_EQ(rgb_of(dark.Colors[row.field]), row.dark) << ImGui::GetStyleColorName(row.field);
  }
  // What the table leaves alone stays ImGui's stock look.
  ImGuiStyle stock;
  ImGui::StyleColorsDark(&stock);
  EXPECT_EQ(rgb_of(dark.Colors[ImGuiCol_TitleBg]), rgb_of(stock.Colors[ImGuiCol_TitleBg]));
}

TEST(Looks, OutlinesRadiiAndSpacingInBothLooks) {
  const Headless ui;
  for (const Theme theme : {Theme::light, Theme::dark}) {
    const ImGuiStyle s = make_style(theme);
    EXPECT_EQ(s.FrameBorderSize, 1.0f);
    EXPECT_EQ(s.WindowBorderSize, 1.0f);
    EXPECT_EQ(s.PopupBorderSize, 1.0f);
    EXPECT_EQ(s.FrameRounding, 8.0f);
    EXPECT_EQ(s.WindowRounding, 12.0f);
    EXPECT_EQ(s.PopupRounding, 8.0f);
    EXPECT_EQ(s.ItemSpacing.x, 8.0f);
    EXPECT_EQ(s.ItemSpacing.y, 8.0f);
    EXPECT_EQ(s.FramePadding.x, 12.0f);
    EXPECT_EQ(s.FramePadding.y, 6.0f);
  }
}

// Every text colour against every fill it is drawn on, read from the looks themselves: body text
// needs 4.5:1. A few pairs that the window's design names itself fall short; they are kept as
// designed and listed here, and the list must stay true.
TEST(Looks, EveryTextIsReadableOnEveryFillItIsDrawnOn) {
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
  const Source selection_text = [](const Palette&, const ImGuiStyle&) { return kSelectionText; };
  const struct Named {
    const char* name;
    Source colour;
  } body_text{"text", style(ImGuiCol_Text)}, text{"palette text", own(&Palette::text)},
      muted{"text_muted", own(&Palette::text_muted)}, danger{"danger", own(&Palette::danger)},
      caution{"caution", own(&Palette::caution)}, accent{"accent", own(&Palette::accent)},
      selected{"selection text", selection_text};
  const Named background{"background", own(&Palette::background)},
      card{"card", own(&Palette::card)}, accent_soft{"accent_soft", own(&Palette::accent_soft)},
      popup{"pop-up", style(ImGuiCol_PopupBg)}, frame{"control", style(ImGuiCol_FrameBg)},
      frame_hovered{"control hovered", style(ImGuiCol_FrameBgHovered)},
      frame_pressed{"control pressed", style(ImGuiCol_FrameBgActive)},
      button{"button", style(ImGuiCol_Button)},
      button_hovered{"button hovered", style(ImGuiCol_ButtonHovered)},
      button_pressed{"button pressed", style(ImGuiCol_ButtonActive)},
      entry_hovered{"list entry hovered", style(ImGuiCol_HeaderHovered)},
      entry_pressed{"list entry pressed", style(ImGuiCol_HeaderActive)},
      selection{"selection", style(ImGuiCol_Header)},
      text_selection{"text selection", style(ImGuiCol_TextSelectedBg)};
  const struct {
    Named text;
    std::vector<Named> fills;
  } drawn[] = {
      // The heading and the check box beside the card's edge sit on the regions' fill.
      {text, {background, card}},
      {muted, {background, card}},  // labels, status lines, the version, the chart's marks
      {danger, {card}},             // low levels and the banners' titles
      {caution, {card}},            // a battery that could not be read
      {accent, {accent_soft}},      // the kind label
      // ImGui's own widgets: buttons, the chooser and its list, the value box, tooltips.
      {body_text,
       {background, card, popup, frame, frame_hovered, frame_pressed, button, button_hovered,
        button_pressed, entry_hovered, entry_pressed}},
      // The current language in every state, and the selected part of a typed value.
      {selected, {selection, text_selection}},
  };
  const struct {
    Theme theme;
    const char* text;
    const char* fill;
  } below_design[] = {
      {Theme::light, "caution", "card"},                  // 4.06
      {Theme::light, "accent", "accent_soft"},            // 3.90
      {Theme::dark, "accent", "accent_soft"},             // 3.96
      {Theme::light, "selection text", "selection"},      // 4.499
      {Theme::light, "selection text", "text selection"}, // 4.499
      {Theme::dark, "selection text", "selection"},       // 3.30
      {Theme::dark, "selection text", "text selection"},  // 3.30
  };
  for (const Theme theme : {Theme::light, Theme::dark}) {
    const Palette& palette = palette_for(theme);
    const ImGuiStyle look = make_style(theme);
    for (const auto& [text, fills] : drawn) {
      for (const Named& fill : fills) {
        const double ratio = contrast(text.colour(palette, look), fill.colour(palette, look));
        const bool known = std::any_of(std::begin(below_design), std::end(below_design), [&](const auto& k) {
          return k.theme == theme && std::string(k.text) == text.name && std::string(k.fill) == fill.name;
        });
        const std::string pair = std::string(theme == Theme::light ? "light: " : "dark: ") +
                                 text.name + " on " + fill.name + " " + std::to_string(ratio);
        if (known) {
          EXPECT_LT(ratio, 4.5) << pair << " is listed as below 4.5 but is not";
          EXPECT_GE(ratio, 3.0) << pair;
        } else {
          EXPECT_GE(ratio, 4.5) << pair;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
