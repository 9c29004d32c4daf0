/*
 * Draws one device as a card of stacked lines and describes the same card to the accessibility
 * recorder. device_card first works out the battery chips and the charge time, then draws the
 * header, the level bar, the battery row and the status line inside card(). The lines share one
 * list of texts that had to be cut, which show_cut_texts turns into a tooltip once all of them are
 * drawn. The accessible item is opened before the drawing and closed after it, when the card's
 * rectangle is known. A new tray choice goes into the settings, which are then saved and published
 * before a poll is requested.
 */
#include "ui/window/device_card.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/history/level_log.h"
#include "core/text/battery_messages.h"
#include "core/views/battery_view.h"
#include "imgui_internal.h"
#include "ui/window/card.h"
#include "ui/window/level_tooltip.h"
#include "ui/window/tooltip_placement.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// These sizes are unscaled; each use passes them through context.px().
constexpr float kLineGap = 6.0f;          // between the card's three lines
constexpr float kStatusRowHeight = 20.0f; // the tray choice's height
constexpr float kKindPadding = 6.0f;      // the kind label box's height beyond its text
constexpr float kKindRounding = 5.0f;
constexpr float kChipBarWidth = 36.0f;    // a battery's short bar in the battery row
constexpr float kChipBarHeight = 6.0f;
constexpr float kChipGap = 16.0f;         // between two batteries of the row
constexpr float kChipInnerGap = 5.0f;     // between the parts of one battery

// A lightning bolt in a box of this height, drawn rather than taken from a font, which may
// have no such glyph in the languages in play.
void charging_mark(ImDrawList* draw_list, ImVec2 top_left, float height, ImU32 colour) {
  // The points are fractions of the box: at height 20 the width is 12, and at(0.5, 0.58) lies 6
  // across and 11.6 down. The two triangles overlap between 0.42 and 0.58 of the height, and the
  // small rectangle fills the notches where they meet.
  const float w = height * 0.6f;
  const auto at = [&](float x, float y) { return ImVec2{top_left.x + x * w, top_left.y + y * height}; };
  const ImVec2 upper[] = {at(0.62f, 0.0f), at(0.08f, 0.58f), at(0.5f, 0.58f)};
  const ImVec2 lower[] = {at(0.5f, 0.42f), at(0.92f, 0.42f), at(0.38f, 1.0f)};
  draw_list->AddConvexPolyFilled(upper, 3, colour);
  draw_list->AddConvexPolyFilled(lower, 3, colour);
  draw_list->AddRectFilled(at(0.42f, 0.42f), at(0.58f, 0.58f), colour);
}

// Must use the same factor as charging_mark, or the note after the mark would overlap it or stand
// too far off.
float charging_mark_width(float height) { return height * 0.6f; }

// A text the card had to cut, to be shown whole.
struct CutText {
  // In screen coordinates, since it is compared with the mouse position.
  ImRect rect;
  std::string text;
};

// The batteries under the headline bar: each one's name, level, a short bar, the charging mark
// and a note, laid out from the left and wrapped where the card is too narrow.
void battery_row(const std::vector<BatteryChip>& chips, const std::optional<ChargeTime>& time,
                 const BatteryMessages& messages, float width, const DrawContext& context,
                 std::vector<CutText>& cut) {
  const Palette& palette = context.palette;
  ImFont* font = font_or_current(context.fonts.body);
  const float line = font->FontSize;
  const float inner = context.px(kChipInnerGap);
  const float bar_width = context.px(kChipBarWidth);
  const float bar_height = context.px(kChipBarHeight);
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  float x = 0.0f;
  float y = 0.0f;
  for (const BatteryChip& chip : chips) {
    const std::string level = chip_level_text(chip, messages);
    // Each part but the bar carries one inner gap, which makes the sum exact with no gap left at
    // the end. A label of 40, a level of 30 and a bar of 36 with gaps of 5 give 45 + 35 + 36 =
    // 116.
    const float label_width = chip.label.empty() ? 0.0f : text_size(font, chip.label).x + inner;
    const float level_width = text_size(font, level).x + inner;
    const float mark_width = chip.charging ? charging_mark_width(line) + inner : 0.0f;
    const float note_width = chip.note.empty() ? 0.0f : text_size(font, chip.note).x + inner;
    const float chip_width = label_width + level_width + bar_width + mark_width + note_width;
    // The test on x keeps the first battery of a line where it is; without it, one wider than the
    // card would leave an empty line above itself. With a width of 300, a battery of 180 that
    // would start at 132 ends at 312 and so wraps.
    if (x > 0.0f && x + chip_width > width) {
      x = 0.0f;
      y += line + context.px(kLineGap);
    }
    // The pen of this battery: the text lambda and the steps below move it on, and their advances
    // must match the widths summed above.
    ImVec2 at{origin.x + x, origin.y + y};
    const auto text = [&](std::string_view t, ImU32 colour) {
      draw_list->AddText(font, line, at, colour, t.data(), t.data() + t.size());
      at.x += text_size(font, t).x + inner;
    };
    if (!chip.label.empty()) text(chip.label, palette.text_muted);
    text(level, palette.of(chip.tone));
    // Centred on the text line: a bar of 6 in a line of 16 starts 5 below the line's top.
    const ImVec2 bar_min{at.x, at.y + (line - bar_height) / 2};
    draw_list->AddRectFilled(bar_min, {bar_min.x + bar_width, bar_min.y + bar_height},
                             palette.track, bar_height / 2);
    // A battery without a known level keeps the empty track, so its width in the row stays the
    // same.
    if (chip.level) {
      const float filled = level_bar_fill(bar_width, *chip.level, bar_height);
      draw_list->AddRectFilled(bar_min, {bar_min.x + filled, bar_min.y + bar_height},
                               palette.of(chip.tone == Tone::danger ? Tone::danger : Tone::good),
                               bar_height / 2);
    }
    // The outline marks the whole bar, including the part that is not filled.
    if (palette.high_contrast) {
      draw_list->AddRect(bar_min, {bar_min.x + bar_width, bar_min.y + bar_height},
                         palette.card_border, bar_height / 2, 0, context.scale);
    }
    at.x += bar_width + inner;
    if (chip.charging) {
      charging_mark(draw_list, at, line, palette.accent);
      at.x += charging_mark_width(line) + inner;
    }
    if (!chip.note.empty()) text(chip.note, palette.text_muted);
    x += chip_width + context.px(kChipGap);
  }
  if (time) {
    // On a line of its own, so that the status line keeps its room for the tray choice.
    y += line + context.px(kLineGap);
    const ImVec2 at{origin.x, origin.y + y};
    if (draw_text_cut(draw_list, font, at, width, palette.text_muted, time->text)) {
      cut.push_back({ImRect(at, {at.x + width, at.y + line}), time->text});
    }
  }
  // Drawing into the draw list does not move ImGui's cursor, so this claims the space. Here y is
  // the top of the last line: two lines of 16 with a gap of 6 give 22 + 16 = 38.
  ImGui::Dummy({width, y + line});
}

// Shows the whole of the card's cut texts: the one under the mouse, or all of them while the
// card's control has the keyboard focus.
void show_cut_texts(const std::vector<CutText>& cut, bool focused, const DrawContext& context) {
  if (cut.empty()) return;
  for (const CutText& part : cut) {
    // The flag keeps the tooltip available while a control is held down with the mouse.
    if (ImGui::IsMouseHoveringRect(part.rect.Min, part.rect.Max) &&
        ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) {
      tooltip_beside(part.rect, part.text, context.scale);
      return;
    }
  }
  // The mouse has had its chance above, so the keyboard's combined tooltip never appears together
  // with the one for a single text.
  if (!focused) return;
  std::string whole;
  // Grows to enclose every cut text, so that the tooltip is placed beside all of them and not
  // beside the first alone.
  ImRect around = cut.front().rect;
  for (const CutText& part : cut) {
    if (!whole.empty()) whole += '\n';
    whole += part.text;
    around.Add(part.rect);
  }
  tooltip_beside(around, whole, context.scale);
}

// The kind label, the name and the level text in one row, vertically centred.
void header_line(const Device& device, const CardView& view, float width,
                 const DrawContext& context, std::vector<CutText>& cut) {
  const WindowFonts& fonts = context.fonts;
  ImFont* kind_font = font_or_current(fonts.kind_label);
  ImFont* name_font = font_or_current(fonts.device_name);
  ImFont* level_font = font_or_current(fonts.level);

  // Everything is measured before anything is drawn, because each part is centred in the height of
  // the tallest. With a kind box of 20, a level of 28 and a name of 18 the row is 28 high, the box
  // starts 4 down and the name 5 down.
  const ImVec2 kind_text = text_size(kind_font, view.kind_label);
  const ImVec2 kind_box{kind_label_width(kind_text.x, context.scale),
                        kind_text.y + context.px(kKindPadding)};
  std::string level;
  ImVec2 level_size{0.0f, 0.0f};
  if (view.level) {
    level = headline_level_text(device, *view.level);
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
  // The name gets what the other two leave: up to the card's content edge, or up to one spacing
  // before the level when there is one. That is why the level is placed first.
  float name_right = origin.x + width;
  if (view.level) {
    const float level_x = origin.x + width - level_size.x;
    draw_list->AddText(level_font, level_font->FontSize,
                       {level_x, origin.y + (height - level_size.y) / 2},
                       palette.of(view.level_tone), level.c_str(), level.c_str() + level.size());
    name_right = level_x - spacing;
  }
  const float name_left = box_min.x + kind_box.x + spacing;
  const ImVec2 name_at{name_left, origin.y + (height - name_height) / 2};
  // On a very narrow card the level can start left of name_left; the clamp then gives the name no
  // width instead of a negative one.
  if (draw_text_cut(draw_list, name_font, name_at, std::max(0.0f, name_right - name_left),
                    palette.text, device.name)) {
    cut.push_back({ImRect(name_at, {name_right, name_at.y + name_height}), device.name});
  }

  ImGui::Dummy({width, height});
}

// The status text and, at the right edge, the tray choice: its radio button alone, named in the
// list's heading, its hover text and its accessible name, so that the status has the room.
// True when the tray choice has the keyboard focus.
bool status_line(const Device& device, const CardView& view, bool is_tray_device, float width,
                 WindowState& state, WindowHost& host, const DrawContext& context,
                 std::vector<CutText>& cut) {
  const Palette& palette = context.palette;
  const std::string_view label = state.messages->tray_icon;
  // Has to exist before GetFrameHeight is read, and it lives until the function returns, so the
  // radio button is drawn with the height that was measured.
  const FrameHeight frame(context.px(kStatusRowHeight));
  const float frame_height = ImGui::GetFrameHeight();
  // ImGui draws a radio button in a square of the frame height, and a label starting with ## adds
  // no text beside it.
  const float radio_width = frame_height;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float line_height = ImGui::GetFontSize();
  const float height = std::max(frame_height, line_height);

  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  // With a width of 300, a button of 20 and a spacing of 8 the status gets 272.
  const float status_width = std::max(0.0f, width - radio_width - spacing);
  // Where colour alone marks a low level, the high-contrast look says it in words too.
  const bool say_low = palette.high_contrast && view.level_tone == Tone::danger;
  // Held in a named string because status below is only a view; a temporary would be gone before
  // the text is drawn.
  const std::string low_status =
      say_low ? std::string(state.messages->low_battery) + " \u00B7 " + view.status : std::string();
  const std::string_view status = say_low ? std::string_view(low_status) : view.status;
  const ImVec2 status_at{origin.x, origin.y + (height - line_height) / 2};
  if (draw_text_cut(ImGui::GetWindowDrawList(), ImGui::GetFont(), status_at, status_width,
                    palette.of(view.status_tone), status)) {
    cut.push_back({ImRect(status_at, {status_at.x + status_width, status_at.y + line_height}),
                   std::string(status)});
  }

  // Drawn at a set position at the right edge, whatever the length of the status. The id is the
  // same on each card and is told apart by the device id that device_card pushed.
  ImGui::SetCursorScreenPos({origin.x + width - radio_width, origin.y + (height - frame_height) / 2});
  bool clicked = false;
  {
    clicked = ImGui::RadioButton("##tray", is_tray_device);
  }
  // ImGui counts a control reached by keyboard as hovered; the card's tooltip then says more.
  const bool focused = ImGui::IsItemFocused() && !ImGui::GetCurrentContext()->NavDisableHighlight;
  // The list also holds what the header and the battery row had to cut. With the keyboard focus
  // here, show_cut_texts will show those, and this tooltip would compete with it.
  if (!focused || cut.empty()) hover_tooltip(label, context.scale);
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    const std::string key = "tray:" + device.id;
    AccessibleNode radio = control_node(AccessibleRole::radio_button, "tray", key, label);
    radio.selected = is_tray_device;
    accessibility->add(std::move(radio));
    // A request from assistive technology counts as a click. The |= operator does not
    // short-circuit, so the request is taken even in a frame that also had a click.
    clicked |= accessibility->take(key, AccessibleActionKind::select).has_value();
  }
  context.focus.add();
  // Choosing the device that already is the tray device changes nothing.
  if (clicked && !is_tray_device) {
    // The setting must change before it is saved and published; the poll comes last.
    state.settings.tray_device = device.id;
    host.save_settings(state.settings);
    host.publish_settings();
    host.request_poll();
  }
  // Goes back to the row's start so that the whole row becomes one item of the layout. The focus
  // was read earlier because this item replaces the radio button as the last one.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy({width, height});
  return focused;
}

}  // namespace

// Parts are joined with commas; a missing level, empty battery words or an empty status are left
// out together with their comma.
std::string accessible_card_name(const Device& device, const CardView& view,
                                 std::string_view batteries) {
  std::string name = device.name;
  name += ", ";
  name += view.kind_label;
  if (view.level) name += ", " + level_text(*view.level);
  if (!batteries.empty()) {
    name += ", ";
    name += batteries;
  }
  if (!view.status.empty()) name += ", " + view.status;
  return name;
}

// Registers the bar with ImGui by hand and then only draws, so the bar is still the last item when
// the caller asks about hover or focus. The id is built on the caller's id stack, so a caller with
// several bars must push an id of its own for each.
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
  const BatteryMessages& battery_texts = battery_messages_for(state.language);
  const std::vector<BatteryChip> chips =
      battery_chips(device, battery_texts, state.settings.threshold);
  std::optional<ChargeTime> time;
  if (!chips.empty()) {
    // From the charging battery's own log, when the device gives no estimate.
    time = [&]() -> std::optional<ChargeTime> {
      // If no battery is charging, the search ends one past the last, and the choice of log below
      // has to cope with that index.
      const auto first = std::find_if(device.batteries.begin(), device.batteries.end(),
                                      [](const Battery& b) { return is_charging(b); });
      const std::size_t index = static_cast<std::size_t>(first - device.batteries.begin());
      // The first battery's log is kept under the device's own id, and the others follow one place
      // behind: index 2 uses other_batteries[1]. The check against the size keeps the lookup in
      // range, and an index past the end falls back to the device's own log.
      const std::string id =
          index == 0 || index > device.other_batteries.size()
              ? device.id
              : battery_log_id(device.id, device.other_batteries[index - 1].key);
      const auto found = context.levels.find(id);
      // A battery with no log yet gives an empty span. Otherwise the span looks into
      // context.levels and copies nothing.
      const std::span<const LevelObservation> levels =
          found == context.levels.end() ? std::span<const LevelObservation>()
                                        : std::span<const LevelObservation>(found->second);
      return charge_time(device, levels, state.language, context.now);
    }();
  }
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    // Opened before the card is drawn, so that the nodes the content adds come between open and
    // close. The bounds have to wait for close, since the height is not known yet.
    AccessibleNode item;
    item.role = AccessibleRole::list_item;
    item.automation_id = item.key = "device:" + device.id;
    std::string batteries = spoken_batteries(chips, battery_texts);
    if (time) batteries += ", " + time->text;
    item.name = accessible_card_name(device, view, batteries);
    accessibility->open(std::move(item));
    for (std::size_t i = 0; i < chips.size(); ++i) {
      AccessibleNode battery;
      battery.automation_id = "battery:" + std::to_string(i + 1);
      // The key includes the device id because each card with batteries numbers them from 1.
      battery.key = "battery:" + device.id + ":" + std::to_string(i + 1);
      battery.name = spoken_batteries({chips[i]}, battery_texts);
      accessibility->add(std::move(battery));
    }
  }
  // Keeps the bar and the radio button of this card distinct from those of the other cards, which
  // use the same names.
  ImGui::PushID(device.id.c_str());
  const ImRect rect =
      card({palette.card, palette.card_border, 1.0f}, context.scale, [&](float width) {
        // The vertical spacing alone is changed, to set the gap between the card's lines; the
        // horizontal one is kept for the gaps within a line.
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing,
                            {ImGui::GetStyle().ItemSpacing.x, context.px(kLineGap)});
        std::vector<CutText> cut;
        header_line(device, view, width, context, cut);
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
        if (!chips.empty()) battery_row(chips, time, battery_texts, width, context, cut);
        const bool focused =
            status_line(device, view, is_tray_device, width, state, host, context, cut);
        // Popped before the tooltip, so that the card's line gap does not carry over into it.
        ImGui::PopStyleVar();
        // Runs last because each line above may still add to the list, and the focus is known only
        // from the status line.
        show_cut_texts(cut, focused, context);
      });
  ImGui::PopID();
  // Closes the item opened above under the same condition; the two must stay paired.
  if (context.accessibility != nullptr) {
    context.accessibility->close(AccessibilityRecorder::bounds(rect.Min, rect.Max));
  }
}

}  // namespace quorrel::ui
