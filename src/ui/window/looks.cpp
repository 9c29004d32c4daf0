#include "ui/window/looks.h"

namespace quorrel::ui {
namespace {

ImVec4 rgb(unsigned value) {
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
          static_cast<float>((value >> 8) & 0xFF) / 255.0f, static_cast<float>(value & 0xFF) / 255.0f,
          1.0f};
}

// One look's colours (RGB), as the window's design names them.
struct LookColours {
  unsigned text;               // text and the foreground of controls
  unsigned outline;            // control outlines, also the outline of windows
  unsigned outline_active;     // hovered, pressed and open controls
  unsigned fill_inactive;      // the strong fill of a control at rest
  unsigned fill_inactive_weak; // the weak fill of a control at rest (buttons)
  unsigned fill_hovered;       // also open
  unsigned fill_pressed;
  unsigned accent;             // selection fill and links
  unsigned window_fill;
  unsigned panel_fill;
  unsigned faint;
  unsigned extreme;
};

// A control's outline stands out 3:1 from the card and the window behind it, so that an unticked
// box or radio button is seen by its edge; the selection fill carries white text at 4.5:1.
constexpr LookColours kLight{
    0x181C25, 0x80868F, 0x2F6BFF, 0xDDE2EC,
    0xFFFFFF, 0xECEFF5, 0xE8EFFF, 0x2458E0,
    0xFFFFFF, 0xF4F5F8, 0xF4F5F8, 0xFFFFFF};
constexpr LookColours kDark{
    0xE8EAEF, 0x737A89, 0x5688FF, 0x3E4452,
    0x262A33, 0x303540, 0x24304E, 0x3A66D6,
    0x1E2128, 0x15171C, 0x15171C, 0x1E2128};

}  // namespace

float kind_label_size(Language language) {
  switch (language) {
    case Language::Ja:
    case Language::Ko:
    case Language::ZhHans:
    case Language::ZhHant:
      return kKindLabelSizeEastAsian;
    default:
      return kKindLabelSize;
  }
}

ImGuiStyle make_style(Theme theme) {
  ImGuiStyle style;
  const bool light = theme == Theme::light;
  if (light) {
    ImGui::StyleColorsLight(&style);
  } else {
    ImGui::StyleColorsDark(&style);
  }
  const LookColours& c = light ? kLight : kDark;
  ImVec4* colours = style.Colors;

  colours[ImGuiCol_Text] = rgb(c.text);
  colours[ImGuiCol_CheckMark] = rgb(c.text);
  // ImGui outlines every control and window with one colour whatever its state; hovered and
  // pressed controls show through their fills, and keyboard focus through the accent.
  colours[ImGuiCol_Border] = rgb(c.outline);
  colours[ImGuiCol_NavHighlight] = rgb(c.outline_active);
  colours[ImGuiCol_FrameBg] = rgb(c.fill_inactive);
  colours[ImGuiCol_FrameBgHovered] = rgb(c.fill_hovered);
  colours[ImGuiCol_FrameBgActive] = rgb(c.fill_pressed);
  colours[ImGuiCol_Button] = rgb(c.fill_inactive_weak);
  colours[ImGuiCol_ButtonHovered] = rgb(c.fill_hovered);
  colours[ImGuiCol_ButtonActive] = rgb(c.fill_pressed);
  colours[ImGuiCol_Header] = rgb(c.accent);  // the selected entry of a list; its text is drawn white
  colours[ImGuiCol_HeaderHovered] = rgb(c.fill_hovered);
  colours[ImGuiCol_HeaderActive] = rgb(c.fill_pressed);
  colours[ImGuiCol_SliderGrab] = rgb(c.accent);
  colours[ImGuiCol_SliderGrabActive] = rgb(c.accent);
  colours[ImGuiCol_TextSelectedBg] = rgb(c.accent);
  // Pop-ups, menus and tooltips are ImGui's floating windows; the window's regions are panels.
  // ImGui has no fill of its own for non-interactive controls: it is the window fill in both looks.
  colours[ImGuiCol_PopupBg] = rgb(c.window_fill);
  colours[ImGuiCol_WindowBg] = rgb(c.panel_fill);
  colours[ImGuiCol_TableRowBgAlt] = rgb(c.faint);
  colours[ImGuiCol_ScrollbarBg] = rgb(c.extreme);

  style.FrameBorderSize = 1.0f;
  style.WindowBorderSize = 1.0f;
  style.PopupBorderSize = 1.0f;
  style.FrameRounding = 8.0f;
  style.GrabRounding = 8.0f;
  style.WindowRounding = 12.0f;
  style.PopupRounding = 8.0f;

  style.ItemSpacing = {8.0f, 8.0f};
  style.FramePadding = {12.0f, 6.0f};
  return style;
}

}  // namespace quorrel::ui
