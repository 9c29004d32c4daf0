/*
 * Searches a window description by key or by focus, and turns keys into numeric ids. Both searches
 * go depth first, a node before its children, and stop at the first match. The pointers they
 * return lead into the tree passed in and are valid only as long as it is.
 */
#include "core/accessibility/accessibility_tree.h"

namespace quorrel {
namespace {

// Leaves `found` untouched when nothing matches, so locate then returns its null defaults.
bool find(const AccessibleNode& node, std::string_view key, LocatedNode& found) {
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const AccessibleNode& child = node.children[i];
    if (child.key == key) {
      found = {&child, &node, i};
      return true;
    }
    if (find(child, key, found)) return true;
  }
  return false;
}

const AccessibleNode* find_focused(const AccessibleNode& node) {
  if (node.focused) return &node;
  for (const AccessibleNode& child : node.children) {
    if (const AccessibleNode* focused = find_focused(child)) return focused;
  }
  return nullptr;
}

}  // namespace

int accessible_runtime_id(std::string_view key) {
  // FNV-1a: the same key gives the same id in every run and every language.
  std::uint32_t hash = 2166136261u;
  for (const char c : key) {
    // Without the cast, a UTF-8 byte above 127 would be sign-extended where char is signed, and
    // the hash would differ between platforms.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Clears the top bit so that the int cannot be negative.
  return static_cast<int>(hash & 0x7FFFFFFFu);
}

LocatedNode locate(const AccessibilityTree& tree, std::string_view key) {
  if (tree.root.key == key) return {&tree.root, nullptr, 0};
  LocatedNode found;
  find(tree.root, key, found);
  return found;
}

const AccessibleNode* focused_node(const AccessibilityTree& tree) {
  return find_focused(tree.root);
}

}  // namespace quorrel
