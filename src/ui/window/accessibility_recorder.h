#pragma once
// Collects the description of the window while a frame draws it, and hands the frame the
// actions UI Automation clients asked for, so that each is applied by the control's own code.
// The window draws without one while no client has asked.

#include <optional>
#include <string_view>
#include <vector>

#include "core/accessibility/accessibility_channel.h"
#include "core/accessibility/accessibility_tree.h"
#include "imgui.h"

namespace quorrel::ui {

class AccessibilityRecorder {
 public:
  // `previous`: the last published description, which maps a focus request to its control.
  AccessibilityRecorder(std::vector<AccessibleAction> actions, const AccessibilityTree* previous);

  // The action of this kind asked for the control with this key, taken once.
  std::optional<AccessibleAction> take(std::string_view key, AccessibleActionKind kind);
  // The ImGui item a focus request in this frame names, if any.
  std::optional<ImGuiID> focus_request() const;

  // Nodes added until the matching close() go inside this one.
  void open(AccessibleNode node);
  void close(const AccessibleBounds& bounds);
  // The same, keeping the bounds the node was opened with.
  void close();
  void add(AccessibleNode node);

  // The whole description, with the focus on the control that has the window's keyboard focus
  // (0: none).
  AccessibilityTree finish(AccessibleNode root, ImGuiID focused);

  static AccessibleBounds bounds(ImVec2 min, ImVec2 max);
  // The last ImGui item's rectangle.
  static AccessibleBounds last_item_bounds();

 private:
  std::vector<AccessibleAction> actions_;
  std::optional<ImGuiID> focus_request_;
  std::vector<AccessibleNode> stack_{AccessibleNode{}};
};

// A control node for the last ImGui item.
AccessibleNode control_node(AccessibleRole role, std::string automation_id, std::string key,
                            std::string_view name);

}  // namespace quorrel::ui
