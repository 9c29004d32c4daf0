#include "ui/window/looks.h"

#include <gtest/gtest.h>

#include "headless.h"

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

}  // namespace
}  // namespace quorrel::ui::testing
