/*
 * Draws the settings as rows of one card and writes each change back in the frame it happens. A
 * row updates state.settings, saves it and, except for automatic updates, publishes it; autostart
 * goes through the host instead. Requests from UI Automation are merged with the mouse and
 * keyboard input, so both take the same path. Order matters: critical_box starts from the last
 * item threshold_row drew and from the threshold it may just have changed. The members carry the
 * threshold's drag and typed entry from one frame to the next; the other rows keep nothing here.
 */
#include "ui/window/settings_card.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/alerts/alert_settings.h"
#include "core/text/alert_messages.h"
#include "core/text/broadcast_messages.h"
#include "core/text/sharing_messages.h"
#include "imgui_internal.h"
#include "ui/window/accessible_controls.h"
#include "ui/window/card.h"
#include "core/text/window_messages.h"
#include "ui/window/looks.h"
#include "ui/window/percent_box.h"
#include "ui/window/slider_keys.h"
#include "ui/window/tooltip_placement.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// Page Up and Page Down move the threshold by this much, as UI Automation's large change does.
constexpr int kThresholdPage = 5;

// The last item is held with the mouse button, not typed into.
bool dragged_with_mouse() {
  // Ctrl+click opens the text entry with the mouse button still down, so the active id and the
  // button alone would pass for a drag; the TempInputIsActive test rules that out. It looks at the
  // last item, so it has to be called directly after the slider or box it asks about.
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return ImGui::IsItemActive() && g.ActiveIdSource == ImGuiInputSource_Mouse &&
         g.IO.MouseDown[0] && !ImGui::TempInputIsActive(ImGui::GetItemID());
}

}  // namespace

void SettingsCard::draw(WindowState& state, WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  card({palette.card, palette.card_border, 1.0f}, context.scale, [&](float width) {
    threshold_row(state, host, context, width);
    critical_box(state, host, context, width);

    // checkbox_applied takes its square from the frame height, so this guard sets the size of the
    // boxes below. It lives to the end of the lambda and so covers the rows called from here,
    // whose buttons and radio buttons get the same height.
    const FrameHeight icon(context.px(kIconWidth));
    const std::string label(state.messages->start_with_windows);
    // The box shows what the registry holds afterwards, also when the change failed.
    state.autostart_enabled = checkbox_applied(
        label.c_str(), state.autostart_enabled,
        [&](bool wanted) {
          host.set_autostart(wanted);
          return host.read_autostart();
        },
        accessible_toggle(context, "autostart"));
    // Recorded after the box is drawn, with the state that resulted: a toggle made in this frame,
    // by mouse or by client, is already in the node.
    record_check_box(context, "autostart", label, state.autostart_enabled, {});
    context.focus.add();

    const std::string icons_label(state.messages->device_icons_label);
    checkbox_applied(
        icons_label.c_str(), state.settings.device_icons,
        [&](bool wanted) {
          state.settings.device_icons = wanted;
          host.save_settings(state.settings);
          host.publish_settings();
          return wanted;
        },
        accessible_toggle(context, "device_icons"));
    record_check_box(context, "device_icons", icons_label, state.settings.device_icons,
                     state.messages->device_icons_hint);
    // Uses the hover state and rectangle of the last item, so no other item may be drawn between
    // the check box and this call.
    hover_tooltip(state.messages->device_icons_hint, context.scale);
    context.focus.add();

    charged_row(state, host, context);
    // Only for those it concerns: everyone else keeps the room for the device list.
    if (state.earbuds_paired || state.settings.earbud_broadcasts) earbuds_box(state, host, context);
    sharing_rows(state, host, context);
    auto_update_box(state, host, context);
  });
}

// Draws the sharing option and the export button. Unlike the other check boxes, this one also asks
// for a poll, after the new setting is saved and published, so that the poll finds the new choice.
void SettingsCard::sharing_rows(WindowState& state, WindowHost& host, const DrawContext& context) {
  const SharingMessages& texts = sharing_messages_for(state.language);
  const std::string label(texts.share_levels_label);
  checkbox_applied(
      label.c_str(), state.settings.share_levels,
      [&](bool wanted) {
        state.settings.share_levels = wanted;
        host.save_settings(state.settings);
        host.publish_settings();
        // The monitor thread writes or deletes the file after the poll this asks for.
        host.request_poll();
        return wanted;
      },
      accessible_toggle(context, "share_levels"));
  record_check_box(context, "share_levels", label, state.settings.share_levels,
                   texts.share_levels_hint);
  hover_tooltip(texts.share_levels_hint, context.scale);
  context.focus.add();

  // Beside the option, as tall as its box, when the card is wide enough: the card stays as
  // short as it can.
  const std::string button_label(texts.export_history);
  const ImGuiStyle& style = ImGui::GetStyle();
  const float button_width = ImGui::CalcTextSize(button_label.c_str()).x + 2 * style.FramePadding.x;
  const float gap = 2 * style.ItemSpacing.x;
  // The room left can be measured only with the cursor behind the check box, so the row is
  // continued first and broken again if the button does not fit. With 80 pixels left, a button of
  // 100 goes to the next line.
  ImGui::SameLine(0.0f, gap);
  if (ImGui::GetContentRegionAvail().x < button_width) ImGui::NewLine();
  bool pressed = false;
  {
    const ButtonColours colours(context.palette);
    pressed = ImGui::Button(button_label.c_str());
  }
  if (context.accessibility != nullptr) {
    context.accessibility->add(
        control_node(AccessibleRole::button, "export_history", "export_history", button_label));
    // A client's invoke joins the click in one flag, so both in the same frame still export once.
    pressed |=
        context.accessibility->take("export_history", AccessibleActionKind::invoke).has_value();
  }
  context.focus.add();
  if (pressed) host.export_history();
}

// Drawn also when no earbuds are paired but the option is on, so that it can still be switched
// off.
void SettingsCard::earbuds_box(WindowState& state, WindowHost& host, const DrawContext& context) {
  const BroadcastMessages& texts = broadcast_messages_for(*state.messages);
  const std::string label(texts.option_label);
  checkbox_applied(
      label.c_str(), state.settings.earbud_broadcasts,
      [&](bool wanted) {
        state.settings.earbud_broadcasts = wanted;
        host.save_settings(state.settings);
        host.publish_settings();
        return wanted;
      },
      accessible_toggle(context, "earbud_broadcasts"));
  record_check_box(context, "earbud_broadcasts", label, state.settings.earbud_broadcasts,
                   texts.option_hint);
  hover_tooltip(texts.option_hint, context.scale);
  context.focus.add();
}

void SettingsCard::auto_update_box(WindowState& state, WindowHost& host,
                                   const DrawContext& context) {
  const std::string label(state.messages->auto_update_label);
  const WindowMessages& texts = window_messages_for(state.language);
  // A copy that cannot update shows the choice off and out of reach, and says why; the setting
  // itself stays as it is, for a copy that can.
  const bool can_update = state.updates == UpdateAvailability::available;
  const std::string_view hint = can_update ? state.messages->auto_update_hint
                                : state.updates == UpdateAvailability::no_release_key
                                    ? texts.update_needs_release_key
                                    : texts.update_needs_setup;
  // Read even when the copy cannot update, and then dropped by `asked && can_update`.
  // BeginDisabled blocks the mouse and keyboard, but checkbox_applied acts on its activate
  // argument without asking ImGui, so the request needs its own guard.
  const bool asked = accessible_toggle(context, "auto_update");
  ImGui::BeginDisabled(!can_update);
  const bool shown = checkbox_applied(
      label.c_str(), can_update && state.settings.auto_update,
      [&](bool wanted) {
        // Returning false leaves the box drawn as off, and the stored setting is not touched.
        if (!can_update) return false;
        state.settings.auto_update = wanted;
        host.save_settings(state.settings);
        return wanted;
      },
      asked && can_update);
  ImGui::EndDisabled();
  if (context.accessibility != nullptr) {
    AccessibleNode box = control_node(AccessibleRole::check_box, "auto_update", "auto_update", label);
    box.toggled = shown;
    box.help_text = std::string(hint);
    box.enabled = can_update;
    // A disabled box stays visible to UI Automation with its reason as help text, but cannot take
    // the focus; the focus order below leaves it out as well.
    box.focusable = box.focusable && can_update;
    context.accessibility->add(std::move(box));
  }
  // ImGui reports a disabled item as not hovered unless this flag is given, and the reason would
  // then not show just when it is needed.
  if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
    tooltip_beside(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()), hint, context.scale);
  }
  if (can_update) context.focus.add();
}

// Slider and value box edit one local `value`. Keys, slider, box, committed entry and client
// requests are gathered first, and the result is stored once near the end. The drag and typing
// flags of the last frame are compared with this frame's before they are overwritten.
void SettingsCard::threshold_row(WindowState& state, WindowHost& host, const DrawContext& context,
                                 float width) {
  const FrameHeight frame(context.px(kControlHeight));
  const std::string_view label = state.messages->warn_threshold;
  // A stored threshold outside the slider's range is shown as it is, the slider's grip at the
  // nearer end, until the user moves it.
  int value = state.settings.threshold;
  char shown[8];
  std::snprintf(shown, sizeof shown, "%d%%", value);
  const ImGuiStyle& style = ImGui::GetStyle();
  // Never narrower than "50%", so the box keeps its width as the digits change, yet wide enough
  // for a longer stored value such as "100%".
  const float box_width =
      std::max(ImGui::CalcTextSize("50%").x, ImGui::CalcTextSize(shown).x) + 2 * style.FramePadding.x;
  const float slider_width = context.px(kSliderWidth);
  const float label_width = ImGui::CalcTextSize(label.data(), label.data() + label.size()).x;

  ImGui::AlignTextToFramePadding();
  {
    const TextColour muted(context.palette.text_muted);
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
  }
  // The row wraps before the slider when the window is too narrow for all of it.
  if (label_width + slider_width + box_width + 2 * style.ItemSpacing.x <= width) {
    // For example, a label of 100, a slider of 150, a box of 50 and two spacings of 8 need 316
    // pixels: they share a line in a card of 320, while in one of 300 the slider starts a new
    // line.
    ImGui::SameLine();
  }

  bool changed = false;
  // The keys go through the same path as a click on the slider: saved, published and polled.
  if (const auto keyed = slider_keys(ImGui::GetID("##threshold"), context.focus, value,
                                     kMinThreshold, kMaxThreshold, kThresholdPage)) {
    // A key that leads nowhere, such as End at the maximum, is no change and causes no save.
    changed = *keyed != value;
    value = *keyed;
  }
  ImGui::SetNextItemWidth(slider_width);
  // The empty format leaves the number to the box beside it, and NoInput keeps Ctrl+click from
  // opening a text entry on the slider. `|=` keeps a change already made by the keys.
  changed |= ImGui::SliderInt("##threshold", &value, kMinThreshold, kMaxThreshold, "",
                              ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput);
  bool dragging = dragged_with_mouse();
  AccessibilityRecorder* accessibility = context.accessibility;
  // A value set by a UI Automation client is a finished change, as a key press on the slider is.
  std::optional<int> asked;
  if (accessibility != nullptr) {
    AccessibleNode slider = control_node(AccessibleRole::slider, "threshold", "threshold", label);
    slider.range = AccessibleRange{static_cast<double>(value), kMinThreshold, kMaxThreshold, 1,
                                   kThresholdPage};
    accessibility->add(std::move(slider));
    if (const auto action = accessibility->take("threshold", AccessibleActionKind::set_range)) {
      // A client sends a floating-point number; it is rounded, so 24.6 becomes 25. The range is
      // enforced later, where the value is stored.
      asked = static_cast<int>(std::lround(action->number));
    }
  }
  context.focus.add();
  ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
  ImGui::SetNextItemWidth(box_width);
  // During an entry the box is given what was typed so far, not the setting, so box_changed means
  // a new keystroke rather than the difference between entry and setting.
  int boxed = typed_.value_or(value);
  const bool box_changed = ImGui::DragInt("##threshold_value", &boxed, 0.2f, kMinThreshold,
                                          kMaxThreshold, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  // Kept now, as later code needs the box's id to ask whether its text entry is open.
  const ImGuiID box = ImGui::GetItemID();
  repaint_entry_selection(context.palette.selection_text);
  // Slider and box share one drag state; either of them held with the mouse counts.
  dragging |= dragged_with_mouse();
  if (accessibility != nullptr) {
    AccessibleNode box =
        control_node(AccessibleRole::spinner, "threshold_value", "threshold_value", label);
    box.range = AccessibleRange{static_cast<double>(value), kMinThreshold, kMaxThreshold, 1,
                                   kThresholdPage};
    box.value = shown;
    accessibility->add(std::move(box));
    if (const auto action =
            accessibility->take("threshold_value", AccessibleActionKind::set_range)) {
      asked = static_cast<int>(std::lround(action->number));
    }
    if (const auto action =
            accessibility->take("threshold_value", AccessibleActionKind::set_value)) {
      // Text that gives no threshold is ignored, and a number asked for above stays in force.
      if (const auto typed = threshold_from_text(action->text)) asked = *typed;
    }
  }
  context.focus.add();

  // ImGui applies a typed entry at every keystroke; it is held here until Enter or the focus
  // leaving the box commits it, and Escape drops it.
  const bool typing = ImGui::TempInputIsActive(box);
  // `typing_` lets this branch run once more in the frame after the entry closed, where it is
  // committed or dropped. Starting from 20 and typing "25", typed_ takes the clamped 2 and then 25
  // while the setting stays 20; Enter closes the entry and value becomes 25.
  if (typing || typing_) {
    if (box_changed) typed_ = boxed;
    const ImGuiInputTextState* entry = ImGui::GetInputTextState(box);
    if (entry != nullptr && entry->CurLenW == 0) typed_.reset();  // nothing typed, no new value
    if (!typing) {
      // Escape closes the entry just as Enter does, so the key has to be checked in the closing
      // frame itself. False means that key repeats do not count.
      const bool cancelled = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
      // A slider moved in the same frame is the newer wish.
      if (!cancelled && !changed && typed_ && *typed_ != value) {
        value = *typed_;
        changed = true;
      }
      // Emptied on commit and on cancel alike; a leftover would be shown by typed_.value_or in
      // place of the setting.
      typed_.reset();
    }
  } else if (box_changed) {
    // No entry is or was open, so this is a mouse drag or a key step, and it applies at once.
    value = boxed;
    changed = true;
  }
  typing_ = typing;
  // A change the user made by hand in the same frame wins over the client's request.
  if (asked && !changed) {
    value = *asked;
    changed = true;
  }

  if (changed) {
    // Clamped before the cast, since a client may ask for any number: 300 would otherwise wrap to
    // 44 in eight bits.
    state.settings.threshold = static_cast<std::uint8_t>(std::clamp(value, kMinThreshold, kMaxThreshold));
    host.save_settings(state.settings);
    host.publish_settings();
    // During a drag only the poll is put off. Going from 20 to 23 in single steps saves and
    // publishes 21, 22 and 23, and polls once after the release.
    if (dragging) {
      changed_in_drag_ = true;
    } else {
      host.request_poll();
    }
  }
  // The first frame without the mouse held. A drag that changed nothing asks for no poll.
  if (dragging_ && !dragging && changed_in_drag_) {
    host.request_poll();
    changed_in_drag_ = false;
  }
  dragging_ = dragging;
}

// Has to follow threshold_row directly, because GetItemRectMax below is the right edge of the
// threshold's value box.
void SettingsCard::critical_box(WindowState& state, WindowHost& host, const DrawContext& context,
                                float width) {
  const FrameHeight frame(context.px(kControlHeight));
  const std::string_view label = alert_messages_for(state.language).critical_label;
  const ImGuiStyle& style = ImGui::GetStyle();
  // Beside the threshold while the row has room, below it otherwise.
  const float row_left = ImGui::GetCursorScreenPos().x;
  // Gap, label, inner gap and a box as wide as "50%" with its padding. If the threshold's box ends
  // at 300 and this comes to 120, the row must reach at least 420 to hold both.
  const float needed = 2 * style.ItemSpacing.x +
                       ImGui::CalcTextSize(label.data(), label.data() + label.size()).x +
                       style.ItemInnerSpacing.x + ImGui::CalcTextSize("50%").x +
                       2 * style.FramePadding.x;
  if (ImGui::GetItemRectMax().x + needed <= row_left + width) {
    ImGui::SameLine(0.0f, 2 * style.ItemSpacing.x);
  }
  ImGui::AlignTextToFramePadding();
  {
    const TextColour muted(context.palette.text_muted);
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
  }
  ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
  // Always below the threshold: a stored level at or above it shows, and acts, as the highest
  // one allowed.
  const int max = std::clamp(state.settings.threshold - 1, kMinCritical, kMaxCritical);
  const int shown = std::clamp<int>(state.settings.alerts.critical, kMinCritical, max);
  if (const auto change = percent_box("##critical_value", "critical_value", label, shown,
                                      kMinCritical, max, context)) {
    state.settings.alerts.critical = static_cast<std::uint8_t>(change->value);
    host.save_settings(state.settings);
    host.publish_settings();
    // Steps of a drag in progress come with poll false: they are saved and published, and the poll
    // is left to the check below.
    if (change->poll) host.request_poll();
  }
  // Outside the `if` because a drag can end in a frame without a change, and it must run every
  // frame.
  if (percent_box_drag_ended("##critical_value")) host.request_poll();
}

void SettingsCard::charged_row(WindowState& state, WindowHost& host, const DrawContext& context) {
  const AlertMessages& texts = alert_messages_for(state.language);
  const std::string label(texts.notify_charged);
  // A reference into state.settings, so saving the settings after a change to it stores the new
  // value.
  AlertSettings& alerts = state.settings.alerts;
  const bool on = checkbox_applied(
      label.c_str(), alerts.notify_charged,
      [&](bool wanted) {
        alerts.notify_charged = wanted;
        host.save_settings(state.settings);
        host.publish_settings();
        return wanted;
      },
      accessible_toggle(context, "notify_charged"));
  record_check_box(context, "notify_charged", label, on, {});
  context.focus.add();
  // `on` is the state after this frame's click, so the choices appear or vanish at once. The
  // stored charged point survives switching the option off.
  if (!on) return;

  // The choice of the charged point, on the same line.
  const ImGuiStyle& style = ImGui::GetStyle();
  ImGui::SameLine(0.0f, 2 * style.ItemSpacing.x);
  {
    const TextColour muted(context.palette.text_muted);
    ImGui::TextUnformatted(texts.charged_at.data(), texts.charged_at.data() + texts.charged_at.size());
  }
  // No value stands for fully charged. Each key serves as ImGui id suffix, accessible key and name
  // of the client's request.
  const struct {
    std::optional<std::uint8_t> at;
    std::string name;
    const char* key;
  } choices[] = {{std::nullopt, std::string(texts.charged_full), "charged_at:100"},
                 {90, "90%", "charged_at:90"},
                 {80, "80%", "charged_at:80"}};
  for (const auto& choice : choices) {
    ImGui::SameLine();
    const bool selected = alerts.charged_at == choice.at;
    // ImGui draws only what stands before "##": "90%##charged_at:90" reads 90%, and the key keeps
    // the ids apart.
    const std::string radio = choice.name + "##" + choice.key;
    bool clicked = false;
    {
      const TextColour muted(context.palette.text_muted);
      clicked = ImGui::RadioButton(radio.c_str(), selected);
    }
    if (AccessibilityRecorder* accessibility = context.accessibility) {
      AccessibleNode node =
          control_node(AccessibleRole::radio_button, choice.key, choice.key, choice.name);
      node.selected = selected;
      accessibility->add(std::move(node));
      clicked |= accessibility->take(choice.key, AccessibleActionKind::select).has_value();
    }
    context.focus.add();
    // Choosing the current point again saves nothing. `selected` was read before the button was
    // drawn, so a new choice is marked from the next frame on.
    if (clicked && !selected) {
      alerts.charged_at = choice.at;
      host.save_settings(state.settings);
      host.publish_settings();
    }
  }
}

}  // namespace quorrel::ui
