/*
 * Opens a popup for one device, draws its rows and writes each edit straight into the window's
 * settings. card_menu runs every frame for a drawn card and asks asked_to_open whether a mouse or
 * key event was meant for that card. A click or a new number becomes an altered copy of the
 * device's choice, and changed() stores, saves and publishes it. The settings map is the state the
 * rows share, so a later row sees what an earlier one did in the same frame.
 */
#include "ui/window/card_menu.h"

#include <algorithm>
#include <string>

#include "core/alerts/alert_settings.h"
#include "core/settings/threshold.h"
#include "core/text/alert_messages.h"
#include "ui/window/accessible_controls.h"
#include "ui/window/percent_box.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// The mouse counts by its position, the keys by where the keyboard focus is, so the two paths test
// the card separately.
bool asked_to_open(const ImRect& card) {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  if (ImGui::IsWindowHovered() && card.Contains(g.IO.MousePos) &&
      ImGui::IsMouseReleased(ImGuiMouseButton_Right)) {
    return true;
  }
  const bool keys = ImGui::IsKeyPressed(kKeyContextMenu, false) ||
                    (g.IO.KeyShift && ImGui::IsKeyPressed(kKeyF10, false));
  // The keys go to no particular card, so without a focused item in this very window there is
  // nothing to match them to.
  if (!keys || g.NavId == 0 || g.NavWindow != ImGui::GetCurrentWindow()) return false;
  // NavRectRel is relative to its window, while the card is in screen coordinates. The centre
  // decides, so a focus rectangle that reaches past the card's edge still counts for it.
  const ImRect focused = ImGui::WindowRectRelToAbs(g.NavWindow, g.NavWindow->NavRectRel[g.NavLayer]);
  return card.Contains(focused.GetCenter());
}

DeviceAlertChoice choice_of(const WindowState& state, const std::string& id) {
  const auto found = state.settings.alerts.devices.find(id);
  return found == state.settings.alerts.devices.end() ? DeviceAlertChoice{} : found->second;
}

// A default choice is erased rather than stored, so the map holds entries for devices that differ
// from the general settings. The map must be updated before the save and the publish, which both
// work from it.
void changed(const std::string& id, DeviceAlertChoice choice, WindowState& state,
             WindowHost& host, bool poll) {
  if (choice.is_default()) {
    state.settings.alerts.devices.erase(id);
  } else {
    state.settings.alerts.devices[id] = std::move(choice);
  }
  host.save_settings(state.settings);
  host.publish_settings();
  if (poll) host.request_poll();
}

using OwnLevel = std::optional<std::uint8_t> DeviceAlertChoice::*;

// A check box that gives the device a level of its own, and the box for that level.
void own_level_row(const char* id, std::string_view label, OwnLevel field, int general, int min,
                   int max, const std::string& device_id, const DeviceAlertChoice& choice,
                   WindowState& state, WindowHost& host, const DrawContext& context) {
  const std::string text(label);
  const std::string key = std::string(id) + ":" + device_id;
  const bool on = checkbox_applied(
      text.c_str(), (choice.*field).has_value(),
      [&](bool wanted) {
        DeviceAlertChoice next = choice;
        next.*field = std::nullopt;
        // The new level starts at the general one, moved into the allowed range: a general level
        // of 10 with a range of 1 to 7 starts at 7.
        if (wanted) next.*field = static_cast<std::uint8_t>(std::clamp(general, min, max));
        changed(device_id, next, state, host, true);
        return wanted;
      },
      accessible_toggle(context, key));
  record_check_box(context, key, label, on, {});
  context.focus.add();
  // The entry as it is after a click in this frame.
  const DeviceAlertChoice now = choice_of(state, device_id);
  if (!on || !(now.*field)) return;
  ImGui::SameLine();
  const std::string box_id = std::string("##") + id;
  // Clamped for display only. If a lower threshold brings max down to 11, a stored 15 is shown as
  // 11 but stays 15 until the user edits it.
  const int shown = std::clamp<int>(*(now.*field), min, max);
  if (const auto change =
          percent_box(box_id.c_str(), key + ":value", label, shown, min, max, context)) {
    DeviceAlertChoice next = now;
    next.*field = static_cast<std::uint8_t>(change->value);
    changed(device_id, next, state, host, change->poll);
  }
  // A change can arrive without asking for a poll; the end of a drag asks for one.
  if (percent_box_drag_ended(box_id.c_str())) host.request_poll();
}

}  // namespace

void card_menu(const Device& device, const ImRect& card, WindowState& state, WindowHost& host,
               const DrawContext& context) {
  // The popup's name is the same for every card, so the device id keeps them apart. OpenPopup and
  // BeginPopup must both run inside this scope to mean the same popup.
  ImGui::PushID(device.id.c_str());
  if (asked_to_open(card)) ImGui::OpenPopup("alerts");
  if (ImGui::BeginPopup("alerts")) {
    const AlertMessages& texts = alert_messages_for(state.language);
    // Each row starts from the entry as the rows above left it.
    own_level_row("own_threshold", texts.menu_own_threshold, &DeviceAlertChoice::threshold,
                  state.settings.threshold, kMinThreshold, kMaxThreshold, device.id,
                  choice_of(state, device.id), state, host, context);
    // Read after the first row, which may just have changed it. The critical level must stay below
    // it: a threshold of 20 caps the critical level at 19, or at kMaxCritical if that is lower.
    const int threshold =
        alert_levels_for(state.settings.alerts, state.settings.threshold, device.id).threshold;
    own_level_row("own_critical", texts.menu_own_critical, &DeviceAlertChoice::critical,
                  state.settings.alerts.critical, kMinCritical,
                  std::clamp(threshold - 1, kMinCritical, kMaxCritical), device.id,
                  choice_of(state, device.id), state, host, context);
    const std::string quiet(texts.menu_dont_warn);
    const std::string key = "dont_warn:" + device.id;
    // The box shows the opposite of the stored flag: ticked means warn is false.
    const bool silenced = checkbox_applied(
        quiet.c_str(), !choice_of(state, device.id).warn,
        [&](bool wanted) {
          DeviceAlertChoice next = choice_of(state, device.id);
          next.warn = !wanted;
          changed(device.id, next, state, host, true);
          return wanted;
        },
        accessible_toggle(context, key));
    record_check_box(context, key, quiet, silenced, {});
    context.focus.add();
    ImGui::EndPopup();
  }
  ImGui::PopID();
}

}  // namespace quorrel::ui
