#pragma once
// What the window showed in its last frame, as plain data for UI Automation: one node per control
// or text a reader should reach, in reading order. The UI thread builds it after a frame, only
// while a client has asked for the window's elements; other threads read it without ImGui.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

enum class AccessibleRole : std::uint8_t {
  window,
  heading,
  button,
  banner,
  list,
  list_item,
  radio_button,
  slider,
  spinner,  // the threshold's value box: a number that can be typed or dragged
  check_box,
  combo_box,
  combo_entry,
  text,
};

struct AccessibleRange {
  double value = 0;
  double minimum = 0;
  double maximum = 0;
  double small_change = 0;
  double large_change = 0;
  friend bool operator==(const AccessibleRange&, const AccessibleRange&) = default;
};

// Client pixels.
struct AccessibleBounds {
  float left = 0, top = 0, width = 0, height = 0;
  friend bool operator==(const AccessibleBounds&, const AccessibleBounds&) = default;
};

struct AccessibleNode {
  AccessibleRole role = AccessibleRole::text;
  // Unique among its siblings and the same in every language.
  std::string automation_id;
  // Unique in the window: runtime ids and actions name the element by it.
  std::string key;
  std::string name;  // UTF-8, in the UI language
  std::string help_text;
  std::optional<std::string> value;  // the text a Value pattern shows
  AccessibleBounds bounds;
  std::uint32_t imgui_id = 0;  // the ImGui item behind it; 0 for plain text and containers
  bool enabled = true;
  bool focusable = false;
  bool focused = false;
  std::optional<bool> toggled;
  std::optional<AccessibleRange> range;
  std::optional<bool> selected;
  std::optional<bool> expanded;
  bool live = false;        // announced when it appears (the low-battery banners)
  int position_in_set = 0;  // 1-based; 0 when not in a set
  int size_of_set = 0;
  std::vector<AccessibleNode> children;
};

struct AccessibilityTree {
  AccessibleNode root;
};

// A stable positive number for a key, for runtime ids.
int accessible_runtime_id(std::string_view key);

// The node with this key and its parent (null for the root); null when the key is not in the tree.
struct LocatedNode {
  const AccessibleNode* node = nullptr;
  const AccessibleNode* parent = nullptr;
  std::size_t index = 0;  // among the parent's children
};
LocatedNode locate(const AccessibilityTree& tree, std::string_view key);

// The focused node, if any.
const AccessibleNode* focused_node(const AccessibilityTree& tree);

}  // namespace quorrel
