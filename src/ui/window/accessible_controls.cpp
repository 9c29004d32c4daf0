/*
 * Links a check box to the frame's recorder: one call uses up a client's toggle request, the other
 * adds the box's node, and without a recorder both do nothing.
 */
#include "ui/window/accessible_controls.h"

namespace quorrel::ui {

bool accessible_toggle(const DrawContext& context, std::string_view key) {
  return context.accessibility != nullptr &&
         context.accessibility->take(key, AccessibleActionKind::toggle).has_value();
}

void record_check_box(const DrawContext& context, const std::string& key, std::string_view label,
                      bool checked, std::string_view help) {
  if (context.accessibility == nullptr) return;
  // Must follow the box directly: bounds and id come from the last ImGui item.
  AccessibleNode box = control_node(AccessibleRole::check_box, key, key, label);
  box.toggled = checked;
  box.help_text = std::string(help);
  context.accessibility->add(std::move(box));
}

}  // namespace quorrel::ui
