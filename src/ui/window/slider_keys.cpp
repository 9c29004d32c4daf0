#include "ui/window/slider_keys.h"

#include <algorithm>

#include "imgui_internal.h"

namespace quorrel::ui {

std::optional<int> slider_keys(ImGuiID slider, const FocusOrder& focus, int value, int minimum,
                               int maximum, int page) {
  ImGuiContext& g = *ImGui::GetCurrentContext();
  if (slider == 0 || focus.focused() != slider) return std::nullopt;
  if (g.ActiveId != 0 && g.ActiveId != slider) return std::nullopt;
  if (g.IO.KeyCtrl || g.IO.KeyAlt) return std::nullopt;
  const auto pressed = [](ImGuiKey key) {
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), true);
  };
  // A stored value outside the range moves from the nearer end.
  const int from = std::clamp(value, minimum, maximum);
  std::optional<int> to;
  if (pressed(ImGuiKey_RightArrow) || pressed(ImGuiKey_UpArrow)) to = from + 1;
  if (pressed(ImGuiKey_LeftArrow) || pressed(ImGuiKey_DownArrow)) to = from - 1;
  if (pressed(ImGuiKey_PageUp)) to = from + page;
  if (pressed(ImGuiKey_PageDown)) to = from - page;
  if (pressed(ImGuiKey_Home)) to = minimum;
  if (pressed(ImGuiKey_End)) to = maximum;
  if (!to) return std::nullopt;
  // The arrows would otherwise move the focus to the next control, the page keys to the first
  // or last one; and Space's adjusting mode must not move the slider a second time.
  ImGui::NavMoveRequestCancel();
  if (g.ActiveId == slider) ImGui::ClearActiveID();
  // A clicked slider shows its focus from the first key on, as Tab would have.
  if (g.NavId == slider) g.NavDisableHighlight = false;
  return std::clamp(*to, minimum, maximum);
}

}  // namespace quorrel::ui
