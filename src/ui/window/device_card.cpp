#include "ui/window/device_card.h"

#include <algorithm>
#include <string>

#include "imgui_internal.h"
#include "ui/window/card.h"
#include "ui/window/level_tooltip.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

constexpr float kLineGap = 6.0f;          // between the card's three lines
constexpr float kStatusRowHeight = 20.0f; // the tray choice's height
constexpr float kKindPadding = 6.0f;      // the kind label box's height beyond its text
constexpr float kKindRounding = 5.0f;

// The kind label, the name and the level text in one row, vertically centred.
void header_line(const Device& device, const CardView& view, float width,
                 const DrawContext& context) {
  const WindowFonts& fonts = context.fonts;
  ImFont* kind_font = font_or_current(fonts.kind_label);
  ImFont* name_font = font_or_current(fonts.device_name);
  ImFont* level_font = font_or_current(fonts.level);

  const ImVec2 kind_text = text_size(kind_font, view.kind_label);
  const ImVec2 kind_box{kind_label_width(kind_text.x, context.scale),
                        kind_text.y + context.px(kKindPadding)};
  std::string level;
  ImVec2 level_size{0.0f, 0.0f};
  if (view.level) {
    level = level_text(*view.level);
    level_size = text_size(level_font, level);
  }
  const float name_height = name_font->FontSize;
  const float height = std::max({kind_box.y, level_size.y, name_height});

  const ImVec2 origin = ImGui::GetCursorScreenPos();
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const Palette& palette = context.palette;

  const ImVec2 box_min{origin.x, origin.y + (height - kind_box.y) / 2};
  draw_list->AddRectFilled(box_min, {box_min.x + kind_box.x, box_min.y + kind_box.y},
                           palette.accent_soft, context.px(kKindRounding));
  if (palette.high_contrast) {
    draw_list->AddRect(box_min, {box_min.x + kind_box.x, box_min.y + kind_box.y}, palette.accent,
                       context.px(kKindRounding), 0, context.scale);
  }
  draw_list->AddText(kind_font, kind_font->FontSize,
                     {box_min.x + (kind_box.x - kind_text.x) / 2,
                      box_min.y + (kind_box.y - kind_text.y) / 2},
                     palette.accent, view.kind_label.data(),
                     view.kind_label.data() + view.kind_label.size());

  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  float name_right = origin.x + width;
  if (view.level) {
    const float level_x = origin.x + width - level_size.x;
    draw_list->AddText(level_font, level_font->FontSize,
                       {level_x, origin.y + (height - level_size.y) / 2},
                       palette.of(view.level_tone), level.c_str(), level.c_str() + level.size());
    name_right = level_x - spacing;
  }
  const float name_left = box_min.x + kind_box.x + spacing;
  draw_text_cut(draw_list, name_font, {name_left, origin.y + (height - name_height) / 2},
                std::max(0.0f, name_right - name_left), palette.text, device.name);

  ImGui::Dummy({width, height});
}

// The status text and, at the right edge, the tray choice.
void status_line(const Device& device, const CardView& view, bool is_tray_device, float width,
                 WindowState& state, WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  const std::string_view label = state.messages->tray_icon;
  const FrameHeight frame(context.px(kStatusRowHeight));
  const float frame_height = ImGui::GetFrameHeight();
  const float radio_width = frame_height + ImGui::GetStyle().ItemInnerSpacing.x +
                            text_size(ImGui::GetFont(), label).x;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float line_height = ImGui::GetFontSize();
  const float height = std::max(frame_height, line_height);

  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float status_width = std::max(0.0f, width - radio_width - spacing);
  // Where colour alone marks a low level, the high-contrast look says it in words too.
  const bool say_low = palette.high_contrast && view.level_tone == Tone::danger;
  const std::string low_status =
      say_low ? std::string(state.messages->low_battery) + " \u00B7 " + view.status : std::string();
  draw_text_cut(ImGui::GetWindowDrawList(), ImGui::GetFont(),
                {origin.x, origin.y + (height - line_height) / 2}, status_width,
                palette.of(view.status_tone), say_low ? low_status : view.status);

  ImGui::SetCursorScreenPos({origin.x + width - radio_width, origin.y + (height - frame_height) / 2});
  bool clicked = false;
  {
    const TextColour muted(palette.text_muted);
    const std::string radio_label = std::string(label) + "##tray";
    clicked = ImGui::RadioButton(radio_label.c_str(), is_tray_device);
  }
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    const std::string key = "tray:" + device.id;
    AccessibleNode radio = control_node(AccessibleRole::radio_button, "tray", key, label);
    radio.selected = is_tray_device;
    accessibility->add(std::move(radio));
    clicked |= accessibility->take(key, AccessibleActionKind::select).has_value();
  }
  context.focus.add();
  // Choosing the device that already is the tray device changes nothing.
  if (clicked && !is_tray_device) {
    state.settings.tray_device = device.id;
    host.save_settings(state.settings);
    host.publish_settings();
    host.request_poll();
  }
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({width, height});
}

}  // namespace

std::string accessible_card_name(const Device& device, const CardView& view) {
  std::string name = device.name;
  name += ", ";
  name += view.kind_label;
  if (view.level) name += ", " + level_text(*view.level);
  if (!view.status.empty()) name += ", " + view.status;
  return name;
}

void level_bar(std::uint8_t level, ImU32 colour, const DrawContext& context) {
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  const float height = context.px(kLevelBarHeight);
  const ImRect rect(origin, {origin.x + width, origin.y + height});
  const ImGuiID id = ImGui::GetID("##level");
  ImGui::ItemSize(rect);
  ImGui::ItemAdd(rect, id);
  ImGui::RenderNavHighlight(rect, id);
  const float rounding = height / 2;
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  draw_list->AddRectFilled(origin, {origin.x + width, origin.y + height}, context.palette.track,
                           rounding);
  const float filled = level_bar_fill(width, level, context.px(kLevelBarStub));
  draw_list->AddRectFilled(origin, {origin.x + filled, origin.y + height}, colour, rounding);
  if (context.palette.high_contrast) {
    draw_list->AddRect(origin, {origin.x + width, origin.y + height}, context.palette.card_border,
                       rounding, 0, context.scale);
  }
}

void device_card(const Device& device, const CardView& view, bool is_tray_device,
                 WindowState& state, WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode item;
    item.role = AccessibleRole::list_item;
    item.automation_id = item.key = "device:" + device.id;
    item.name = accessible_card_name(device, view);
    accessibility->open(std::move(item));
  }
  ImGui::PushID(device.id.c_str());
  const ImRect rect =
      card({palette.card, palette.card_border, 1.0f}, context.scale, [&](float width) {
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                            {ImGui::GetStyle().ItemSpacing.x, context.px(kLineGap)});
        header_line(device, view, width, context);
        if (view.level) {
          level_bar(*view.level, palette.of(view.bar_tone), context);
          // Focused from the keyboard, the bar shows what the mouse shows over it.
          const bool focused =
              context.focus.focus_shown() && context.focus.focused() == ImGui::GetItemID();
          if (ImGui::IsItemHovered() || focused) {
            host.want_level_history();
            level_tooltip(device, view, state, context);
          }
          if (AccessibilityRecorder* accessibility = context.accessibility) {
            const LevelHistoryWords words = level_history_words(device, view, state, context);
            AccessibleNode bar = control_node(AccessibleRole::text, "level_history",
                                              "level:" + device.id, words.summary);
            bar.help_text = words.time_left;
            accessibility->add(std::move(bar));
          }
          context.focus.add();
        }
        status_line(device, view, is_tray_device, width, state, host, context);
        ImGui::PopStyleVar();
      });
  ImGui::PopID();
  if (context.accessibility != nullptr) {
    context.accessibility->close(AccessibilityRecorder::bounds(rect.Min, rect.Max));
  }
}

}  // namespace quorrel::ui
