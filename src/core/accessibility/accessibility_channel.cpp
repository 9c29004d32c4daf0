#include "core/accessibility/accessibility_channel.h"

#include <utility>

namespace quorrel {

void AccessibilityChannel::ask() {
  // The first request gets a frame, which publishes the first description.
  if (!asked_.exchange(true) && wake_) wake_();
}

std::shared_ptr<const AccessibilityTree> AccessibilityChannel::tree() const {
  const std::lock_guard lock(mutex_);
  return tree_;
}

void AccessibilityChannel::post(AccessibleAction action) {
  {
    const std::lock_guard lock(mutex_);
    // A client that floods the window is not worth unbounded memory.
    if (actions_.size() >= 64) return;
    actions_.push_back(std::move(action));
  }
  if (wake_) wake_();
}

std::shared_ptr<const AccessibilityTree> AccessibilityChannel::publish(
    std::shared_ptr<const AccessibilityTree> tree) {
  const std::lock_guard lock(mutex_);
  return std::exchange(tree_, std::move(tree));
}

std::shared_ptr<const AccessibilityTree> AccessibilityChannel::withdraw() {
  std::shared_ptr<const AccessibilityTree> before;
  {
    const std::lock_guard lock(mutex_);
    before = std::exchange(tree_, nullptr);
    // What was asked of the hidden window's controls no longer applies.
    actions_.clear();
  }
  return before;
}

std::vector<AccessibleAction> AccessibilityChannel::take_actions() {
  const std::lock_guard lock(mutex_);
  return std::exchange(actions_, {});
}

}  // namespace quorrel
