#include "ui/window/focus_order.h"

#include <algorithm>
#include <utility>

#include "imgui_internal.h"

namespace quorrel::ui {
namespace {

bool pressed(ImGuiKey key) { return ImGui::IsKeyPressed(ImGui::GetKeyIndex(key), false); }

bool any_popup_open() { return ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId); }

}  // namespace

bool FocusOrder::in_order(ImGuiID id) const {
  return id != 0 && std::find(previous_.begin(), previous_.end(), id) != previous_.end();
}

ImGuiID FocusOrder::focused() const {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  // ImGui keeps a navigation id also when nothing shows it (it picks the window's first item
  // when the window appears), and Space does nothing there: that is no focus.
  if (!g.NavDisableHighlight && g.NavId != 0 && (in_order(g.NavId) || any_popup_open())) {
    return g.NavId;
  }
  return in_order(focused_) ? focused_ : 0;
}

bool FocusOrder::focus_shown() const {
  const ImGuiID id = focused();
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  return id != 0 && id == g.NavId && !g.NavDisableHighlight;
}

void FocusOrder::begin_frame() {
  target_ = 0;
  target_hidden_ = false;
  target_activates_ = false;
  escape_ = false;
  current_.clear();
  ImGuiContext& g = *ImGui::GetCurrentContext();
  const ImGuiIO& io = g.IO;

  if (pressed(ImGuiKey_Escape) && !popup_was_open_ && !control_was_active_) {
    escape_ = true;
    // ImGui let go of its focus for this Escape, or moved it onto a region: the window keeps it
    // where it was, for when it is shown again.
    if (in_order(focused_)) {
      target_ = focused_;
      target_hidden_ = !shown_;
    }
    return;
  }
  if (std::exchange(refocus_first_, false) && !previous_.empty()) target_ = previous_.front();
  if (previous_.empty() || io.KeyCtrl || io.KeyAlt) return;
  const bool popup_open = any_popup_open();

  const bool enter = pressed(ImGuiKey_Enter) || pressed(ImGuiKey_KeyPadEnter);
  if ((enter || pressed(ImGuiKey_Space)) && g.ActiveId == 0) {
    if (!g.NavDisableHighlight && g.NavId != 0) {
      // ImGui 1.86 gives Enter to text entries only; a button, a box or a list entry takes it
      // as Space. A value box still opens for typing: ImGui asks it for that as well.
      if (enter) g.NavActivateId = g.NavActivateDownId = g.NavActivatePressedId = g.NavId;
    } else if (!popup_open && in_order(focused_)) {
      // A clicked control has the focus without its mark: the key shows it and works it.
      target_ = focused_;
      target_activates_ = true;
    }
  }

  if (!ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Tab))) return;
  // Inside an open pop-up (the language list) Tab stays with ImGui.
  if (popup_open) return;
  const ImGuiID from = focused();
  const auto at = std::find(previous_.begin(), previous_.end(), from);
  const auto count = static_cast<std::ptrdiff_t>(previous_.size());
  std::ptrdiff_t next = 0;
  if (from == 0 || at == previous_.end()) {
    next = io.KeyShift ? count - 1 : 0;
  } else {
    next = (at - previous_.begin() + (io.KeyShift ? count - 1 : 1)) % count;
  }
  target_ = previous_[static_cast<std::size_t>(next)];
  target_activates_ = false;
  // ImGui's own Tab would look for the next text field.
  ImGui::NavMoveRequestCancel();
}

void FocusOrder::add() {
  const ImGuiID id = ImGui::GetItemID();
  if (id == 0) return;
  current_.push_back(id);
  ImGuiContext& g = *ImGui::GetCurrentContext();
  if (ImGui::IsItemActivated()) {
    focused_ = id;
    shown_ = !g.NavDisableHighlight;
  }
  if (id != target_) return;
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (g.ActiveId != 0 && g.ActiveId != id) ImGui::ClearActiveID();
  ImGui::SetFocusID(id, window);
  // Shown as keyboard focus, and the mouse does not take it back until it moves.
  g.NavDisableHighlight = target_hidden_;
  g.NavDisableMouseHover = !target_hidden_;
  if (!target_hidden_) {
    ImGui::ScrollToRect(window, ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
  }
  if (target_activates_) ImGui::ActivateItem(id);
  focused_ = id;
  shown_ = !target_hidden_;
  target_ = 0;
}

void FocusOrder::end_frame() {
  const ImGuiContext& g = *ImGui::GetCurrentContext();
  const auto drawn = [&](ImGuiID id) {
    return std::find(current_.begin(), current_.end(), id) != current_.end();
  };
  if (!g.NavDisableHighlight && drawn(g.NavId)) {
    focused_ = g.NavId;
    shown_ = true;
  }
  // A control that is gone (a device's card) takes its focus along.
  if (focused_ != 0 && !drawn(focused_)) {
    refocus_first_ = shown_;
    focused_ = 0;
    shown_ = false;
  }
  popup_was_open_ = any_popup_open();
  control_was_active_ = g.ActiveId != 0;
  previous_.swap(current_);
}

}  // namespace quorrel::ui
