#include "ui/window/settings_card.h"

#include <algorithm>
#include <cstdio>

#include "imgui_internal.h"
#include "ui/window/card.h"
#include "ui/window/looks.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

constexpr int kMinThreshold = 5;
constexpr int kMaxThreshold = 50;

// The last item is held with the mouse button, not typed into.
bool dragged_with_mouse() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return ImGui::IsItemActive() && g.ActiveIdSource == ImGuiInputSource_Mouse &&
         g.IO.MouseDown[0] && !ImGui::TempInputIsActive(ImGui::GetItemID());
}

}  // namespace

void SettingsCard::draw(WindowState& state, WindowHost& host, const DrawContext& context) {
  const Palette& palette = context.palette;
  card({palette.card, palette.card_border, 1.0f}, context.scale, [&](float width) {
    threshold_row(state, host, context, width);

    const FrameHeight icon(context.px(kIconWidth));
    const std::string label(state.messages->start_with_windows);
    // The box shows what the registry holds afterwards, also when the change failed.
    state.autostart_enabled =
        checkbox_applied(label.c_str(), state.autostart_enabled, [&](bool wanted) {
          host.set_autostart(wanted);
          return host.read_autostart();
        });
    context.focus.add();

    const std::string icons_label(state.messages->device_icons_label);
    checkbox_applied(icons_label.c_str(), state.settings.device_icons, [&](bool wanted) {
      state.settings.device_icons = wanted;
      host.save_settings(state.settings);
      host.publish_settings();
      return wanted;
    });
    hover_tooltip(state.messages->device_icons_hint);
    context.focus.add();
  });
}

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
    ImGui::SameLine();
  }

  bool changed = false;
  ImGui::SetNextItemWidth(slider_width);
  changed |= ImGui::SliderInt("##threshold", &value, kMinThreshold, kMaxThreshold, "",
                              ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput);
  bool dragging = dragged_with_mouse();
  context.focus.add();
  ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
  ImGui::SetNextItemWidth(box_width);
  int boxed = typed_.value_or(value);
  const bool box_changed = ImGui::DragInt("##threshold_value", &boxed, 0.2f, kMinThreshold,
                                          kMaxThreshold, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  const ImGuiID box = ImGui::GetItemID();
  repaint_entry_selection(context.palette.selection_text);
  dragging |= dragged_with_mouse();
  context.focus.add();

  // ImGui applies a typed entry at every keystroke; it is held here until Enter or the focus
  // leaving the box commits it, and Escape drops it.
  const bool typing = ImGui::TempInputIsActive(box);
  if (typing || typing_) {
    if (box_changed) typed_ = boxed;
    const ImGuiInputTextState* entry = ImGui::GetInputTextState(box);
    if (entry != nullptr && entry->CurLenW == 0) typed_.reset();  // nothing typed, no new value
    if (!typing) {
      const bool cancelled = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
      // A slider moved in the same frame is the newer wish.
      if (!cancelled && !changed && typed_ && *typed_ != value) {
        value = *typed_;
        changed = true;
      }
      typed_.reset();
    }
  } else if (box_changed) {
    value = boxed;
    changed = true;
  }
  typing_ = typing;

  if (changed) {
    state.settings.threshold = static_cast<std::uint8_t>(std::clamp(value, kMinThreshold, kMaxThreshold));
    host.save_settings(state.settings);
    host.publish_settings();
    if (dragging) {
      changed_in_drag_ = true;
    } else {
      host.request_poll();
    }
  }
  if (dragging_ && !dragging && changed_in_drag_) {
    host.request_poll();
    changed_in_drag_ = false;
  }
  dragging_ = dragging;
}

}  // namespace quorrel::ui
