/*
 * Lays out the scrolling region of devices: notices first, then the heading of the tray column and
 * one card per device, or a single message card when there are none. device_list chooses between
 * the two and picks the tray device once, before the loop. Each card is followed at once by its
 * menu, which takes the card's rectangle from ImGui's last item. The accessible list is opened
 * after the banners and closed on both paths, so the banners stay outside it and the cards inside.
 */
#include "ui/window/device_list.h"

#include <string>

#include "core/devices/tray_device.h"
#include "core/views/card_view.h"
#include "core/text/window_messages.h"
#include "imgui_internal.h"
#include "ui/window/card.h"
#include "ui/window/card_menu.h"
#include "ui/window/device_card.h"
#include "ui/window/looks.h"
#include "ui/window/quiet_banner.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

constexpr float kEmptyButtonGap = 16.0f;  // between the empty list's message and its button

// One card over the whole region with the message centred in it; once the first poll found
// nothing, a button below the message opens the page where devices are paired.
void empty_card(std::string_view message, bool offer_settings, const WindowState& state,
                WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const ImVec2 size = ImGui::GetContentRegionAvail();
  // With no room left, nothing is drawn and neither an accessible node nor a focus stop is added.
  if (size.x <= 0 || size.y <= 0) return;
  const ImVec2 max{origin.x + size.x, origin.y + size.y};
  ImDrawList* draw_list = ImGui::GetWindowDrawList();
  const float rounding = context.px(kCardRounding);
  draw_list->AddRectFilled(origin, max, palette.card, rounding);
  draw_list->AddRect(origin, max, palette.card_border, rounding, 0, context.scale);

  ImFont* font = font_or_current(context.fonts.body);
  // The same wrap width is used to measure and to draw; if they differed, the block would no
  // longer be centred.
  const float wrap = empty_message_wrap_width(size.x, context.scale);
  const ImVec2 block = text_size(font, message, wrap);
  const std::string button_label(window_messages_for(state.language).open_bluetooth_settings);
  const FrameHeight frame(context.px(kControlHeight));
  const ImGuiStyle& style = ImGui::GetStyle();
  const ImVec2 button{ImGui::CalcTextSize(button_label.c_str()).x + 2 * style.FramePadding.x,
                      ImGui::GetFrameHeight()};
  const float gap = context.px(kEmptyButtonGap);
  // Message, gap and button are centred as one block. In a region 400 high, a message of 20, a gap
  // of 16 and a button of 32 make 68, so the message starts at 166 and the button at 202.
  const float height = block.y + (offer_settings ? gap + button.y : 0.0f);
  const ImVec2 at{origin.x + (size.x - block.x) / 2, origin.y + (size.y - height) / 2};
  draw_list->AddText(font, font->FontSize, at, palette.text_muted, message.data(),
                     message.data() + message.size(), wrap);
  bool pressed = false;
  if (offer_settings) {
    ImGui::SetCursorScreenPos({origin.x + (size.x - button.x) / 2, at.y + block.y + gap});
    // Lives to the end of this block, so the colours apply to this button alone.
    const ButtonColours colours(palette);
    pressed = ImGui::Button(button_label.c_str(), button);
  }
  AccessibilityRecorder* accessibility = context.accessibility;
  if (offer_settings && accessibility != nullptr) {
    accessibility->add(
        control_node(AccessibleRole::button, "bluetooth_settings", "bluetooth_settings", button_label));
    // Both ways of pressing end in the one call below, so a click and a request in the same frame
    // open the page once.
    pressed |= accessibility->take("bluetooth_settings", AccessibleActionKind::invoke).has_value();
  }
  if (offer_settings) context.focus.add();
  if (pressed) host.open_bluetooth_settings();
  // The message and the button were placed freely; this makes the whole region one item of the
  // layout again.
  ImGui::SetCursorScreenPos(origin);
  ImGui::Dummy(size);
  if (accessibility != nullptr) {
    AccessibleNode text;
    text.automation_id = text.key = "empty";
    text.name = std::string(message);
    // The message was drawn straight into the draw list and is no ImGui item, so its bounds come
    // from the measured block.
    text.bounds = AccessibilityRecorder::bounds(at, {at.x + block.x, at.y + block.y});
    accessibility->add(std::move(text));
  }
}

// The tray choice's column is named once, above the cards, at their right edge.
void tray_column_heading(const Messages& messages, const DrawContext& context) {
  ImFont* small = font_or_current(context.fonts.small);
  const std::string_view label = messages.tray_icon;
  const ImVec2 extent = text_size(small, label);
  const ImVec2 origin = ImGui::GetCursorScreenPos();
  const float width = ImGui::GetContentRegionAvail().x;
  // Ends one card padding short of the region's right edge, which is where the radio buttons end
  // inside the cards. With a width of 400, a padding of 16 and a label of 60 it starts at 324.
  ImGui::GetWindowDrawList()->AddText(
      small, small->FontSize, {origin.x + width - context.px(kCardPaddingX) - extent.x, origin.y},
      context.palette.text_muted, label.data(), label.data() + label.size());
  ImGui::Dummy({width, extent.y});
}

}  // namespace

void low_battery_banner(const Device& device, const Messages& messages,
                        const DrawContext& context) {
  const Palette& palette = context.palette;
  const std::string detail = low_battery_detail(device, messages);
  ImGui::PushID(device.id.c_str());
  const ImRect rect = card({palette.card, palette.danger, 1.5f}, context.scale, [&](float width) {
    ImFont* title_font = font_or_current(context.fonts.banner_title);
    const std::string_view title = messages.low_battery;
    const float title_width = text_size(title_font, title).x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    {
      // The font and the colour last for this inner block only. The detail below is measured and
      // drawn with the font that was current before.
      const UseFont font(context.fonts.banner_title);
      const TextColour colour(palette.danger);
      ImGui::TextUnformatted(title.data(), title.data() + title.size());
    }
    // One row while both fit; the detail moves below the title and wraps when they do not.
    if (title_width + spacing + text_size(ImGui::GetFont(), detail).x <= width) {
      ImGui::SameLine(0.0f, spacing);
    }
    // Zero means wrapping at the right edge of the content region, which card() has moved in to
    // the card's own margin.
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(detail.c_str(), detail.c_str() + detail.size());
    ImGui::PopTextWrapPos();
  });
  ImGui::PopID();
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode banner;
    banner.role = AccessibleRole::banner;
    banner.automation_id = banner.key = "banner:" + device.id;
    banner.name = std::string(messages.low_battery) + " " + detail;
    banner.bounds = AccessibilityRecorder::bounds(rect.Min, rect.Max);
    banner.live = true;
    accessibility->add(std::move(banner));
  }
}

void device_list(const DeviceSnapshot& snapshot, WindowState& state, WindowHost& host,
                 const DrawContext& context) {
  const Messages& messages = *state.messages;
  AccessibilityRecorder* accessibility = context.accessibility;
  // A lambda because both paths below need it, each at its own point after the notices. Each call
  // needs a matching close().
  const auto open_list = [&] {
    if (accessibility == nullptr) return;
    AccessibleNode list;
    list.role = AccessibleRole::list;
    list.automation_id = list.key = "devices";
    list.name = std::string(messages.devices_heading);
    // The list is the region the cards scroll in.
    const ImVec2 min = ImGui::GetWindowPos();
    list.bounds = AccessibilityRecorder::bounds(
        min, {min.x + ImGui::GetWindowWidth(), min.y + ImGui::GetWindowHeight()});
    accessibility->open(std::move(list));
  };
  if (snapshot.devices.empty()) {
    if (snapshot.notifications_held) quiet_banner(state, host, context);
    open_list();
    // The scanned flag picks both the message and the button, so the button does not appear while
    // the first scan is still running.
    empty_card(snapshot.scanned ? messages.no_devices : messages.scanning, snapshot.scanned, state,
               host, context);
    if (accessibility != nullptr) accessibility->close();
    return;
  }
  const std::uint8_t threshold = state.settings.threshold;
  if (snapshot.notifications_held) quiet_banner(state, host, context);
  for (const Device* low : low_battery_devices(snapshot.devices, threshold)) {
    low_battery_banner(*low, messages, context);
  }
  tray_column_heading(messages, context);
  open_list();
  // Compared by address in the loop, so the loop must go over references into the same snapshot; a
  // copied device would never match. As it is picked once up front, a choice made on a card in
  // this frame shows in the next one.
  const Device* tray = select_tray_device(snapshot.devices, state.settings.tray_device);
  for (const Device& device : snapshot.devices) {
    // GetCursorPosY counts from the top of the scrolled content, while SetScrollFromPosY expects a
    // position in the visible window and adds the scroll itself. At cursor 500 and scroll 120 it
    // is given 380 and aims at 500, and the ratio 0 puts that point at the top.
    if (snapshot.reveal && device.id == *snapshot.reveal) {
      // At the card's own top: SetScrollHereY aims at the item before it, the card above,
      // which leaves this one out of a short list.
      ImGui::SetScrollFromPosY(ImGui::GetCursorPosY() - ImGui::GetScrollY(), 0.0f);
    }
    device_card(device, card_view(device, messages, threshold, context.now), &device == tray,
                state, host, context);
    // card() finishes with an item of the card's full size, and device_card submits no other after
    // it, so the last item's rectangle is the card. An item added between the two calls would give
    // the menu the wrong area.
    card_menu(device, ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), state, host,
              context);
  }
  if (accessibility != nullptr) accessibility->close();
}

}  // namespace quorrel::ui
