#include "ui/window/high_contrast.h"

#include "ui/window/looks.h"

namespace quorrel::ui {
namespace {

ImU32 u32(unsigned rgb) { return IM_COL32((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 0xFF); }

ImVec4 vec(unsigned rgb) { return ImGui::ColorConvertU32ToFloat4(u32(rgb)); }

}  // namespace

Palette high_contrast_palette(const SystemColours& c) {
  Palette p{};
  p.background = u32(c.window);
  p.card = u32(c.window);
  p.card_border = u32(c.window_text);
  p.text = u32(c.window_text);
  // Grey text means "disabled" to a high-contrast user: labels and off devices stay window text,
  // told apart by their words.
  p.text_muted = u32(c.window_text);
  p.accent = u32(c.window_text);
  p.accent_soft = u32(c.window);
  p.track = u32(c.window);
  p.good = u32(c.highlight);
  p.caution = u32(c.window_text);
  // Low levels stand out in the colour the theme gives links, the one other text colour it
  // pairs with the window fill; the card says "low" in words as well.
  p.danger = u32(c.hot_light);
  p.selection_text = u32(c.highlight_text);
  p.button = u32(c.button_face);
  p.button_text = u32(c.button_text);
  p.high_contrast = true;
  return p;
}

ImGuiStyle high_contrast_style(const SystemColours& c) {
  ImGuiStyle style = make_style(Theme::light);
  // Every colour first becomes window text (lines and marks) or the window fill, so that no
  // stock colour is left; the fills and the highlights follow.
  for (int i = 0; i < ImGuiCol_COUNT; ++i) style.Colors[i] = vec(c.window_text);
  for (const ImGuiCol fill :
       {ImGuiCol_WindowBg, ImGuiCol_ChildBg, ImGuiCol_PopupBg, ImGuiCol_FrameBg,
        ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive, ImGuiCol_TitleBg, ImGuiCol_TitleBgActive,
        ImGuiCol_TitleBgCollapsed, ImGuiCol_MenuBarBg, ImGuiCol_ScrollbarBg, ImGuiCol_Button,
        ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive, ImGuiCol_HeaderHovered,
        ImGuiCol_HeaderActive, ImGuiCol_Tab, ImGuiCol_TabUnfocused, ImGuiCol_TableHeaderBg,
        ImGuiCol_TableRowBg, ImGuiCol_TableRowBgAlt, ImGuiCol_NavWindowingDimBg,
        ImGuiCol_ModalWindowDimBg}) {
    style.Colors[fill] = vec(c.window);
  }
  for (const ImGuiCol highlight :
       {ImGuiCol_Header, ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive, ImGuiCol_TextSelectedBg,
        ImGuiCol_NavHighlight, ImGuiCol_ScrollbarGrabHovered, ImGuiCol_ScrollbarGrabActive,
        ImGuiCol_TabHovered, ImGuiCol_TabActive, ImGuiCol_TabUnfocusedActive}) {
    style.Colors[highlight] = vec(c.highlight);
  }
  style.Colors[ImGuiCol_TextDisabled] = vec(c.gray_text);
  // ImGui draws this one pixel off the outline; a second outline would only blur the first.
  style.Colors[ImGuiCol_BorderShadow] = ImVec4(0, 0, 0, 0);
  // Hovered controls keep their fill, since ImGui draws their text in one colour whatever their
  // state; the pointer and the focus outline show where the user is.
  style.FrameBorderSize = 1.0f;
  style.WindowBorderSize = 1.0f;
  style.PopupBorderSize = 1.0f;
  return style;
}

}  // namespace quorrel::ui
