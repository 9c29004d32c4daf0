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
      {ImGuiCol_Border, 0x80868F, 0x737A89},         {ImGuiCol_NavHighlight, 0x2F6BFF, 0x5688FF},
      {ImGuiCol_FrameBg, 0xDDE2EC, 0x3E4452},        {ImGuiCol_Button, 0xFFFFFF, 0x262A33},
      {ImGuiCol_FrameBgHovered, 0xECEFF5, 0x303540}, {ImGuiCol_ButtonHovered, 0xECEFF5, 0x303540},
      {ImGuiCol_HeaderHovered, 0xECEFF5, 0x303540},  {ImGuiCol_FrameBgActive, 0xE8EFFF, 0x24304E},
      {ImGuiCol_ButtonActive, 0xE8EFFF, 0x24304E},   {ImGuiCol_HeaderActive, 0xE8EFFF, 0x24304E},
      {ImGuiCol_Header, 0x2458E0, 0x3A66D6},         {ImGuiCol_SliderGrab, 0x2458E0, 0x3A66D6},
      {ImGuiCol_TextSelectedBg, 0x2458E0, 0x3A66D6}, {ImGuiCol_PopupBg, 0xFFFFFF, 0x1E2128},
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

// Every text colour against every fill it is drawn on, read from the looks themselves: text
// needs 4.5:1, whatever its size, in both looks. And every control's outline, the one thing that
// shows an unticked box or radio button, needs 3:1 against what lies behind the control.
TEST(Looks, EveryTextIsReadableAndEveryControlOutlineSeenOnWhatItIsDrawnOn) {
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
      selected{"selection text", selection_text}, outline{"outline", style(ImGuiCol_Border)},
      focus{"focus", style(ImGuiCol_NavHighlight)};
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
    double needed;
  } drawn[] = {
      // The heading and the check box beside the card's edge sit on the regions' fill.
      {text, {background, card}, 4.5},
      // Labels, status lines, the version, the chart's marks, the tray column's heading.
      {muted, {background, card, popup}, 4.5},
      {danger, {card}, 4.5},         // low levels and the banners' titles
      {caution, {card}, 4.5},        // a battery that could not be read
      {accent, {accent_soft}, 4.5},  // the kind label
      // ImGui's own widgets: buttons, the chooser and its list, the value box, tooltips.
      {body_text,
       {background, card, popup, frame, frame_hovered, frame_pressed, button, button_hovered,
        button_pressed, entry_hovered, entry_pressed},
       4.5},
      // The current language in every state, and the selected part of a typed value.
      {selected, {selection, text_selection}, 4.5},
      // Check boxes, radio buttons, the slider, the value box and the chooser lie on the cards
      // and the footer; Refresh and the empty list's button on the regions' fill; the list's
      // entries in the pop-up.
      {outline, {background, card, popup}, 3.0},
      {focus, {background, card, popup}, 3.0},
  };
  for (const Theme theme : {Theme::light, Theme::dark}) {
    const Palette& palette = palette_for(theme);
    const ImGuiStyle look = make_style(theme);
    for (const auto& [text, fills, needed] : drawn) {
      for (const Named& fill : fills) {
        const double ratio = contrast(text.colour(palette, look), fill.colour(palette, look));
        EXPECT_GE(ratio, needed) << (theme == Theme::light ? "light: " : "dark: ") << text.name
                                 << " on " << fill.name << " " << ratio;
      }
    }
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
