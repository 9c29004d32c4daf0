#pragma once
// The window's UI Automation provider: answers WM_GETOBJECT with the root element, publishes
// what each frame drew and raises the events between two descriptions, withdraws the elements
// while the window is hidden and disconnects them before the window goes.

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "core/accessibility/accessibility_channel.h"
#include "core/accessibility/accessibility_events.h"
#include "win/accessibility/automation_element.h"

namespace quorrel::win::uia {

class WindowAutomation {
 public:
  // Receives each event with the element it concerns; the default raises it through UI
  // Automation. Called on the UI thread.
  using EventSink =
      std::function<void(const AccessibleEvent& event, AutomationElement& element)>;

  WindowAutomation(HWND hwnd, std::shared_ptr<AccessibilityChannel> channel);
  ~WindowAutomation();
  WindowAutomation(const WindowAutomation&) = delete;
  WindowAutomation& operator=(const WindowAutomation&) = delete;

  // For the shell's message hook; an answer only for WM_GETOBJECT.
  std::optional<LRESULT> handle_message(UINT message, WPARAM wparam, LPARAM lparam);

  // After a frame of the shown window.
  void publish(AccessibilityTree tree);
  // The window hid: its elements are not available until it shows again.
  void withdraw();
  // Before the window is destroyed: clients let go of every element.
  void disconnect();

  const std::shared_ptr<AccessibilityChannel>& channel() const { return channel_; }
  // The root element, for tests that call the provider directly.
  IRawElementProviderSimple* root() const;
  void set_event_sink(EventSink sink) { sink_ = std::move(sink); }

 private:
  void raise(const AccessibleEvent& event, AutomationElement& element) const;

  std::shared_ptr<AccessibilityChannel> channel_;
  std::shared_ptr<ElementContext> context_;
  ComPtr<AutomationElement> root_;
  EventSink sink_;
  bool disconnected_ = false;
  // Holds the process's multithreaded apartment while clients may call (see handle_message).
  void* apartment_ = nullptr;
};

}  // namespace quorrel::win::uia
