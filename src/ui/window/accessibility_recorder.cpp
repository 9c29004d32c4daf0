/*
 * Builds the accessibility tree of one frame on a stack while the controls are drawn. Requested
 * actions come in through the constructor, and drawing code takes them out by key and kind. An
 * opened node collects children until it is closed into the node below it. Finishing moves the
 * collected children under the given root, numbers list members and marks the focus, so it comes
 * last.
 */
#include "ui/window/accessibility_recorder.h"

#include <algorithm>
#include <utility>

#include "imgui_internal.h"

namespace quorrel::ui {
namespace {

void mark_focus(AccessibleNode& node, ImGuiID focused) {
  // Zero means no focus; without the first test, nodes that have no ImGui item would match it.
  node.focused = focused != 0 && node.imgui_id == focused;
  for (AccessibleNode& child : node.children) mark_focus(child, focused);
}

}  // namespace

AccessibilityRecorder::AccessibilityRecorder(std::vector<AccessibleAction> actions,
                                             const AccessibilityTree* previous)
    : actions_(std::move(actions)) {
  for (const AccessibleAction& action : actions_) {
    if (action.kind != AccessibleActionKind::focus || previous == nullptr) continue;
    const LocatedNode found = locate(*previous, action.key);
    // Keys are looked up in the previous tree because this frame has drawn nothing yet. If several
    // focus actions resolve, the last one wins.
    if (found.node != nullptr && found.node->focusable && found.node->imgui_id != 0) {
      focus_request_ = found.node->imgui_id;
    }
  }
}

std::optional<AccessibleAction> AccessibilityRecorder::take(std::string_view key,
                                                            AccessibleActionKind kind) {
  // Two equal requests need two calls: each call removes the first match and leaves the other
  // queued.
  const auto found = std::find_if(actions_.begin(), actions_.end(), [&](const AccessibleAction& a) {
    return a.kind == kind && a.key == key;
  });
  if (found == actions_.end()) return std::nullopt;
  AccessibleAction action = std::move(*found);
  actions_.erase(found);
  return action;
}

std::optional<ImGuiID> AccessibilityRecorder::focus_request() const { return focus_request_; }

void AccessibilityRecorder::open(AccessibleNode node) { stack_.push_back(std::move(node)); }

void AccessibilityRecorder::close(const AccessibleBounds& bounds) {
  // The bottom entry is a placeholder that gathers the top-level nodes, so it must stay; a close
  // without an open does nothing.
  if (stack_.size() < 2) return;
  AccessibleNode node = std::move(stack_.back());
  stack_.pop_back();
  node.bounds = bounds;
  stack_.back().children.push_back(std::move(node));
}

void AccessibilityRecorder::close() {
  if (stack_.size() >= 2) close(stack_.back().bounds);
}

void AccessibilityRecorder::add(AccessibleNode node) {
  stack_.back().children.push_back(std::move(node));
}

AccessibilityTree AccessibilityRecorder::finish(AccessibleNode root, ImGuiID focused) {
  while (stack_.size() > 1) close(stack_.back().bounds);
  root.children = std::move(stack_.front().children);
  stack_.front().children.clear();
  // Members of a list know their place in it.
  const auto number = [](AccessibleNode& parent, AccessibleRole role) {
    // The count comes first because each member stores the total. Only members are numbered: item,
    // other, item gives 1 of 2 and 2 of 2.
    const auto count = std::count_if(parent.children.begin(), parent.children.end(),
                                     [&](const AccessibleNode& n) { return n.role == role; });
    int position = 0;
    for (AccessibleNode& child : parent.children) {
      if (child.role != role) continue;
      child.position_in_set = ++position;
      child.size_of_set = static_cast<int>(count);
    }
  };
  // Only lists and combo boxes directly under the root are numbered, not nested ones.
  for (AccessibleNode& child : root.children) {
    if (child.role == AccessibleRole::list) number(child, AccessibleRole::list_item);
    if (child.role == AccessibleRole::combo_box) number(child, AccessibleRole::combo_entry);
  }
  mark_focus(root, focused);
  return AccessibilityTree{std::move(root)};
}

// Makes positions relative to the main viewport: with its origin at (100, 200), a corner at (110,
// 220) becomes (10, 20). An inverted rectangle gets size zero.
AccessibleBounds AccessibilityRecorder::bounds(ImVec2 min, ImVec2 max) {
  const ImVec2 origin = ImGui::GetMainViewport()->Pos;
  return {min.x - origin.x, min.y - origin.y, std::max(0.0f, max.x - min.x),
          std::max(0.0f, max.y - min.y)};
}

AccessibleBounds AccessibilityRecorder::last_item_bounds() {
  return bounds(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
}

AccessibleNode control_node(AccessibleRole role, std::string automation_id, std::string key,
                            std::string_view name) {
  AccessibleNode node;
  node.role = role;
  node.automation_id = std::move(automation_id);
  node.key = std::move(key);
  node.name = std::string(name);
  // Bounds and id come from ImGui's last item, so call this before submitting another one.
  node.bounds = AccessibilityRecorder::last_item_bounds();
  node.imgui_id = ImGui::GetItemID();
  node.focusable = node.imgui_id != 0;
  return node;
}

}  // namespace quorrel::ui
