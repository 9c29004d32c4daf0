#include "ui/window/focus_order.h"

#include <algorithm>

#include "imgui_internal.h"

namespace quorrel::ui {

void FocusOrder::begin_frame() {
  target_ = 0;
  current_.clear();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiIO& io = g.IO;
  if (previous_.empty() || io.KeyCtrl || io.KeyAlt) return;
  if (!ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab))) return;
  // Inside an open pop-up (the language list) Tab stays with ImGui.
  if (ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId)) return;

  // ImGui keeps a navigation id also when nothing shows it (it picks the window's first item
  // when the window appears): Tab then starts from the control last clicked, if any.
  const ImGuiID from = g.NavDisableHighlight ? clicked_ : g.NavId;
  const auto focused = std::find(previous_.begin(), previous_.end(), from);
  const auto count = static_cast<std::ptrdiff_t>(previous_.size());
  std::ptrdiff_t next = 0;
  if (focused == previous_.end()) {
    next = io.KeyShift ? count - 1 : 0;
  } else {
    const std::ptrdiff_t at = focused - previous_.begin();
    next = (at + (io.KeyShift ? count - 1 : 1)) % count;
  }
  target_ = previous_[static_cast<std::size_t>(next)];
  // ImGui's own Tab would look for the next text field.
  ImGui::NavMoveRequestCancel();
}

void FocusOrder::add() {
  const ImGuiID id = ImGui::GetItemID();
  if (id == 0) return;
  current_.push_back(id);
  if (ImGui::IsItemActivated()) clicked_ = id;
  if (id != target_) return;
  ImGuiContext& g = *ImGui::GetCurrentContext();
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (g.ActiveId != 0 && g.ActiveId != id) ImGui::ClearActiveID();
  ImGui::SetFocusID(id, window);
  // Shown as keyboard focus, and the mouse does not take it back until it moves.
  g.NavDisableHighlight = false;
  g.NavDisableMouseHover = true;
  ImGui::ScrollToRect(window, ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
  clicked_ = id;
  target_ = 0;
}

void FocusOrder::end_frame() { previous_.swap(current_); }

}  // namespace quorrel::ui
