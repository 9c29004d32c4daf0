/*
 * Draws a muted card with the notice text and one button, and opens the notification settings
 * through the host when it is pressed. A press is the button itself, a left release elsewhere on
 * the hovered card while no item is active, or an invoke request from UI Automation. With a
 * recorder present, banner and button are also listed as accessible nodes.
 */
#include "ui/window/quiet_banner.h"

#include <string>

#include "core/text/alert_messages.h"
#include "imgui_internal.h"
#include "ui/window/card.h"
#include "ui/window/looks.h"
#include "ui/window/palette.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {

void quiet_banner(const WindowState& state, WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  const AlertMessages& texts = alert_messages_for(state.language);
  // Copied into a string because Button needs a terminated C string, which a string_view does not
  // promise.
  const std::string action(texts.held_banner_action);
  bool pressed = false;
  ImGui::PushID("quiet_banner");
  // Muted, in the card's own outline: it reports, it does not warn.
  const ImRect rect = card({palette.card, palette.card_border, 1.0f}, context.scale, [&](float) {
    {
      const TextColour muted(palette.text_muted);
      // Zero wraps at the right edge of the content region, so a long translation adds lines
      // rather than width.
      ImGui::PushTextWrapPos(0.0f);
      ImGui::TextUnformatted(texts.held_banner.data(),
                             texts.held_banner.data() + texts.held_banner.size());
      ImGui::PopTextWrapPos();
    }
    const FrameHeight frame(context.px(kControlHeight));
    const ButtonColours colours(palette);
    pressed = ImGui::Button(action.c_str());
    context.focus.add();
  });
  ImGui::PopID();
  // The whole banner opens the settings, as its button does.
  pressed |= ImGui::IsMouseHoveringRect(rect.Min, rect.Max) && ImGui::IsWindowHovered() &&
             ImGui::IsMouseReleased(ImGuiMouseButton_Left) && !pressed &&
             !ImGui::IsAnyItemActive();
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode banner;
    banner.role = AccessibleRole::banner;
    banner.automation_id = banner.key = "quiet_banner";
    banner.name = std::string(texts.held_banner);
    banner.bounds = AccessibilityRecorder::bounds(rect.Min, rect.Max);
    accessibility->add(std::move(banner));
    accessibility->add(control_node(AccessibleRole::button, "notification_settings",
                                    "notification_settings", action));
    pressed |= accessibility->take("notification_settings", AccessibleActionKind::invoke).has_value();
  }
  // The sources of a press meet in one flag, so a frame opens the settings at most once.
  if (pressed) host.open_notification_settings();
}

}  // namespace quorrel::ui
