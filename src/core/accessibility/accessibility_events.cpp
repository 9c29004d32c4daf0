/*
 * Compares two descriptions of the window and lists what a reader should be told. The older tree
 * is indexed by key, then the newer one is walked from the root and each node is matched with its
 * earlier self, wherever that stood in the tree. A focus move is added last. Events hold plain
 * pointers into both trees, so both must outlive the returned list.
 */
#include "core/accessibility/accessibility_events.h"

#include <unordered_map>

namespace quorrel {
namespace {

using Index = std::unordered_map<std::string_view, const AccessibleNode*>;

// The index borrows the key text and node addresses from the tree. If a key occurs twice, the
// first in reading order stays, since emplace does not overwrite.
void index(const AccessibleNode& node, Index& nodes) {
  nodes.emplace(node.key, &node);
  for (const AccessibleNode& child : node.children) index(child, nodes);
}

// Compares by position, so a mere change of order counts as a change too.
bool same_children(const AccessibleNode& a, const AccessibleNode& b) {
  if (a.children.size() != b.children.size()) return false;
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (a.children[i].key != b.children[i].key) return false;
  }
  return true;
}

void compare(const AccessibleNode& now, const Index& before, std::vector<AccessibleEvent>& events) {
  const auto found = before.find(now.key);
  if (found == before.end()) {
    // A new node that is not live gets no event of its own; its parent's changed child list
    // reports it.
    if (now.live) events.push_back({AccessibleEventKind::notification, &now, nullptr});
  } else {
    const AccessibleNode& was = *found->second;
    const auto changed = [&](AccessibleProperty property) {
      events.push_back({AccessibleEventKind::property_changed, &now, &was, property});
    };
    if (now.name != was.name) changed(AccessibleProperty::name);
    if (now.toggled != was.toggled) changed(AccessibleProperty::toggled);
    if (now.range != was.range) changed(AccessibleProperty::range_value);
    if (now.value != was.value) changed(AccessibleProperty::value);
    if (now.selected != was.selected) changed(AccessibleProperty::selected);
    if (now.expanded != was.expanded) changed(AccessibleProperty::expanded);
    if (!same_children(now, was)) {
      events.push_back({AccessibleEventKind::structure_changed, &now, nullptr});
    }
  }
  // Goes on below a new node as well, because its children may have existed before under another
  // parent.
  for (const AccessibleNode& child : now.children) compare(child, before, events);
}

}  // namespace

std::vector<AccessibleEvent> accessibility_events(const AccessibilityTree* before,
                                                  const AccessibilityTree& after) {
  std::vector<AccessibleEvent> events;
  if (before == nullptr) return events;
  Index old_nodes;
  index(before->root, old_nodes);
  compare(after.root, old_nodes, events);
  const AccessibleNode* was = focused_node(*before);
  const AccessibleNode* now = focused_node(after);
  // Compared by key, as the same control has a different address in each tree. Focus that goes
  // away without a new holder gives no event.
  if (now != nullptr && (was == nullptr || was->key != now->key)) {
    events.push_back({AccessibleEventKind::focus_changed, now, was});
  }
  return events;
}

}  // namespace quorrel
