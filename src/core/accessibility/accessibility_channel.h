#pragma once
// Between the UI thread and the threads UI Automation calls the window's elements on: the last
// published description of the window, the actions clients asked for, and whether any client
// ever asked. A lock guards a pointer swap and a short queue; nothing is drawn under it.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/accessibility/accessibility_tree.h"

namespace quorrel {

enum class AccessibleActionKind : std::uint8_t {
  invoke,
  toggle,
  set_range,
  set_value,
  select,
  expand,
  collapse,
  focus,
};

// Applied by the UI thread in its next frame, through the control's own code.
struct AccessibleAction {
  AccessibleActionKind kind = AccessibleActionKind::invoke;
  std::string key;
  double number = 0;  // set_range
  std::string text;   // set_value, UTF-8
};

class AccessibilityChannel {
 public:
  // `wake` asks the UI thread for a frame; called from any thread, never under the lock.
  explicit AccessibilityChannel(std::function<void()> wake) : wake_(std::move(wake)) {}

  // A client asked for the window's elements: frames describe themselves from now on.
  void ask();
  bool asked() const { return asked_.load(std::memory_order_relaxed); }

  // Null while the window is hidden: its elements are not available then.
  std::shared_ptr<const AccessibilityTree> tree() const;
  void post(AccessibleAction action);

  // The UI thread's side. Both return the tree published before.
  std::shared_ptr<const AccessibilityTree> publish(std::shared_ptr<const AccessibilityTree> tree);
  std::shared_ptr<const AccessibilityTree> withdraw();
  std::vector<AccessibleAction> take_actions();

 private:
  std::function<void()> wake_;
  std::atomic<bool> asked_{false};
  mutable std::mutex mutex_;
  std::shared_ptr<const AccessibilityTree> tree_;
  std::vector<AccessibleAction> actions_;
};

}  // namespace quorrel
