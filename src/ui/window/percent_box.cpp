/*
 * Wraps ImGui's integer drag control as a percentage box that can be dragged, typed into or set by
 * a screen reader. A drag reports each change as it happens, while a typed number is held back
 * until the entry closes. What must survive between frames lives in the current ImGui window's
 * state storage under keys derived from the box's id. The query for the end of a drag reads what
 * the box stored, so it has to follow the box in the same frame, window and ID scope.
 */
#include "ui/window/percent_box.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/settings/threshold.h"
#include "imgui_internal.h"
#include "ui/window/widgets.h"

namespace quorrel::ui {
namespace {

// Storage slots of one box: whether its text entry was open last frame, the number typed so far,
// whether the mouse is dragging it, and whether its latest change came from a drag whose end is
// still unreported.
struct BoxKeys {
  ImGuiID typing;
  ImGuiID typed;
  ImGuiID dragging;
  ImGuiID changed_in_drag;
};

BoxKeys keys_for(const char* id) {
  const ImGuiID base = ImGui::GetID(id);
  return {ImHashStr("typing", 0, base), ImHashStr("typed", 0, base), ImHashStr("dragging", 0, base),
          ImHashStr("changed_in_drag", 0, base)};
}

// Marks an empty slot with a number no percentage takes; 0 could be a typed value.
constexpr int kNothingTyped = INT_MIN;

}  // namespace

std::optional<PercentBoxChange> percent_box(const char* id, const std::string& key,
                                            std::string_view label, int value, int min, int max,
                                            const DrawContext& context) {
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const BoxKeys keys = keys_for(id);
  char shown[8];
  std::snprintf(shown, sizeof shown, "%d%%", value);
  const ImGuiStyle& style = ImGui::GetStyle();
  // At least as wide as \"50%\", so the box keeps its width between one and two digits.
  ImGui::SetNextItemWidth(std::max(ImGui::CalcTextSize("50%").x, ImGui::CalcTextSize(shown).x) +
                          2 * style.FramePadding.x);
  const int typed = storage->GetInt(keys.typed, kNothingTyped);
  // The caller still holds the old value during typing, so the control is fed the number typed so
  // far.
  int boxed = typed == kNothingTyped ? value : typed;
  const bool box_changed =
      ImGui::DragInt(id, &boxed, 0.2f, min, max, "%d%%", ImGuiSliderFlags_AlwaysClamp);
  const ImGuiID box = ImGui::GetItemID();
  repaint_entry_selection(context.palette.selection_text);
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // An item is also active during text entry or keyboard use; only a held left mouse button
  // outside text entry counts as a drag. In the frame of the release this is already false.
  const bool dragging = ImGui::IsItemActive() && g.ActiveIdSource == ImGuiInputSource_Mouse &&
                        g.IO.MouseDown[0] && !ImGui::TempInputIsActive(box);

  std::optional<int> asked;
  if (AccessibilityRecorder* accessibility = context.accessibility) {
    AccessibleNode node = control_node(AccessibleRole::spinner, key, key, label);
    node.range = AccessibleRange{static_cast<double>(value), static_cast<double>(min),
                                 static_cast<double>(max), 1, 5};
    node.value = shown;
    accessibility->add(std::move(node));
    if (const auto action = accessibility->take(key, AccessibleActionKind::set_range)) {
      asked = static_cast<int>(std::lround(action->number));
    }
    // Comes second, so a readable text wins over a range request in the same frame; an unreadable
    // one changes nothing.
    if (const auto action = accessibility->take(key, AccessibleActionKind::set_value)) {
      if (const auto number = threshold_from_text(action->text)) asked = *number;
    }
  }
  context.focus.add();

  std::optional<int> changed;
  const bool typing = ImGui::TempInputIsActive(box);
  // The stored flag brings this branch in for one more frame after the entry closes, where the
  // number is taken or dropped. With value 20 and 35 typed, closing reports 35, but closing with
  // Escape reports nothing.
  if (typing || storage->GetBool(keys.typing)) {
    int held = storage->GetInt(keys.typed, kNothingTyped);
    if (box_changed) held = boxed;
    const ImGuiInputTextState* entry = ImGui::GetInputTextState(box);
    // An emptied entry forgets the earlier number, so leaving it empty keeps the value.
    if (entry != nullptr && entry->CurLenW == 0) held = kNothingTyped;
    if (!typing) {
      const bool cancelled = ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false);
      if (!cancelled && held != kNothingTyped && held != value) changed = held;
      held = kNothingTyped;
    }
    storage->SetInt(keys.typed, held);
  } else if (box_changed) {
    changed = boxed;
  }
  storage->SetBool(keys.typing, typing);
  // The user's own change goes before one asked for by a screen reader.
  if (asked && !changed) changed = asked;

  // Written only on a change: a press that moves nothing leaves no drag end to report, and a later
  // change by other means clears the flag.
  if (changed) storage->SetBool(keys.changed_in_drag, dragging);
  storage->SetBool(keys.dragging, dragging);
  if (!changed) return std::nullopt;
  // Requests from a screen reader have not been limited yet, hence the clamp; min must not exceed
  // max. The flag is false while the drag goes on, as more changes may follow.
  return PercentBoxChange{std::clamp(*changed, min, max), !dragging};
}

// True once per drag that changed the value, after the button is released; clearing the flag keeps
// the next frame from reporting it again.
bool percent_box_drag_ended(const char* id) {
  ImGuiStorage* storage = ImGui::GetStateStorage();
  const BoxKeys keys = keys_for(id);
  // percent_box has just stored whether the box is held this frame.
  if (storage->GetBool(keys.dragging) || !storage->GetBool(keys.changed_in_drag)) return false;
  storage->SetBool(keys.changed_in_drag, false);
  return true;
}

}  // namespace quorrel::ui
