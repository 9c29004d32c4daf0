#pragma once
// The UI Automation events between two published descriptions of the window: focus moves,
// changed values, lists whose members changed, and banners that appeared.

#include <vector>

#include "core/accessibility/accessibility_tree.h"

namespace quorrel {

enum class AccessibleEventKind : std::uint8_t {
  focus_changed,
  property_changed,
  structure_changed,  // the node's children changed
  notification,       // a live node appeared: its name is announced
};

enum class AccessibleProperty : std::uint8_t {
  name,
  toggled,
  range_value,
  value,
  selected,
  expanded
};

struct AccessibleEvent {
  AccessibleEventKind kind;
  const AccessibleNode* node;    // in the newer tree
  const AccessibleNode* before;  // in the older one; property changes only
  AccessibleProperty property = AccessibleProperty::name;
};

// Nothing before (the first description after the window was shown) gives no events: the
// reader learns the window as it comes into view.
std::vector<AccessibleEvent> accessibility_events(const AccessibilityTree* before,
                                                  const AccessibilityTree& after);

}  // namespace quorrel
