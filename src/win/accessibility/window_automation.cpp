/*
 * Connects a window to UI Automation: it answers a client's WM_GETOBJECT with the root element and
 * turns differences between published trees into events. The first such request loads the library
 * and makes the channel ask for trees. From then on publish() stores each tree, compares it with
 * the one before and passes every event to sink_ if set, otherwise to raise(). Hiding the window
 * only withdraws the tree, whereas disconnect() is final: later requests and trees are ignored.
 */
#include "win/accessibility/window_automation.h"

#include <utility>
#include <vector>

#include "win/accessibility/ole_automation.h"
#include "win/accessibility/uia_library.h"
#include "win/system/system_library.h"
#include "win/system/wide.h"

namespace quorrel::win::uia {
namespace {

// Each id returned here has a case in property_value(), which raise() relies on to build the old
// and new values.
PROPERTYID property_id(AccessibleProperty property) {
  switch (property) {
    case AccessibleProperty::name:
      return kNameProperty;
    case AccessibleProperty::toggled:
      return kToggleStateProperty;
    case AccessibleProperty::range_value:
      return kRangeValueValueProperty;
    case AccessibleProperty::value:
      return kValueValueProperty;
    case AccessibleProperty::selected:
      return kSelectionItemIsSelectedProperty;
    case AccessibleProperty::expanded:
      return kExpandCollapseStateProperty;
  }
  return kNameProperty;
}

// Owns a BSTR for one scope. Copying is deleted because two owners would free the same string.
// get() is null if the allocation failed, which free_string() accepts.
class Bstr {
 public:
  explicit Bstr(std::string_view utf8) {
    const std::wstring wide = to_wide(utf8);
    value_ = ole::alloc_string(wide.data(), static_cast<UINT>(wide.size()));
  }
  ~Bstr() { ole::free_string(value_); }
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  BSTR get() const { return value_; }

 private:
  BSTR value_ = nullptr;
};

// UI Automation serves each client from threads of its own that join the multithreaded
// apartment and leave it when the client lets go. With nothing else in the apartment each leave
// tears it down, and a client whose call arrives meanwhile can wait for good (Wine 8 shows it
// with a reader that walks the tree over and over). Held from the first request until the
// window goes. Windows 8 and later; older systems go without.
void* hold_apartment() {
  using IncrementFn = HRESULT(WINAPI*)(void**);
  // Looked up at run time, so a system without the function ends up with a null cookie instead of
  // a missing import.
  const auto increment =
      find_function<IncrementFn>(GetModuleHandleW(L"ole32.dll"), "CoIncrementMTAUsage");
  void* cookie = nullptr;
  if (increment == nullptr || increment(&cookie) != S_OK) return nullptr;
  return cookie;
}

void release_apartment(void* cookie) {
  using DecrementFn = HRESULT(WINAPI*)(void*);
  const auto decrement =
      find_function<DecrementFn>(GetModuleHandleW(L"ole32.dll"), "CoDecrementMTAUsage");
  if (decrement != nullptr) decrement(cookie);
}

}  // namespace

WindowAutomation::WindowAutomation(HWND hwnd, std::shared_ptr<AccessibilityChannel> channel)
    : channel_(std::move(channel)), context_(std::make_shared<ElementContext>()) {
  context_->channel = channel_;
  context_->hwnd = hwnd;
  root_ = AutomationElement::make(context_, "");
  if (root_) {
    const std::lock_guard lock(context_->mutex);
    // QueryInterface adds a reference, so the context keeps the root alive until disconnect()
    // resets it. The mutex guards this pointer in both places.
    root_->QueryInterface(iid_of<IRawElementProviderFragmentRoot>, context_->root.put_void());
  }
}

WindowAutomation::~WindowAutomation() { disconnect(); }

IRawElementProviderSimple* WindowAutomation::root() const {
  return root_ ? static_cast<IRawElementProviderSimple*>(root_.get()) : nullptr;
}

// An empty result leaves the message to the caller's usual handling, even when it was acted on
// here, as with hiding and destroying.
std::optional<LRESULT> WindowAutomation::handle_message(UINT message, WPARAM wparam,
                                                        LPARAM lparam) {
  switch (message) {
    case WM_GETOBJECT: {
      // The cast keeps the low 32 bits, since the object id may arrive without sign extension:
      // 0xFFFFFFE7 in a 64-bit LPARAM is 4294967271, but as a LONG it is -25, which is
      // kRootObjectId.
      if (disconnected_ || !root_ || static_cast<LONG>(lparam) != kRootObjectId)
        return std::nullopt;
      const UiaLibrary* library = uia_library();
      if (library == nullptr) return std::nullopt;
      // From now on each frame describes itself; this request's frame publishes the first.
      channel_->ask();
      // Held once however many requests come; if it could not be had, the next request tries
      // again.
      if (apartment_ == nullptr) apartment_ = hold_apartment();
      return library->return_raw_element_provider(context_->hwnd, wparam, lparam, root());
    }
    case WM_SHOWWINDOW:
      if (!wparam) withdraw();
      return std::nullopt;
    case WM_DESTROY:
      disconnect();
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void WindowAutomation::publish(AccessibilityTree tree) {
  if (disconnected_) return;
  auto now = std::make_shared<const AccessibilityTree>(std::move(tree));
  // Both trees stay owned here until the loop ends, because the events point at nodes rather than
  // copying them.
  const std::shared_ptr<const AccessibilityTree> before = channel_->publish(now);
  const std::vector<AccessibleEvent> events = accessibility_events(before.get(), *now);
  if (events.empty()) return;
  // Nobody listens without the library: a client would have loaded it by asking.
  if (!sink_ && uia_library_if_loaded() == nullptr) return;
  for (const AccessibleEvent& event : events) {
    // An event on the root node uses root_; one on another node gets an element made from its key,
    // with root_ as the fallback if none could be made.
    ComPtr<AutomationElement> element = event.node == &now->root
                                            ? ComPtr<AutomationElement>()
                                            : AutomationElement::make(context_, event.node->key);
    AutomationElement* target = element ? element.get() : root_.get();
    if (target == nullptr) continue;
    if (sink_) {
      sink_(event, *target);
    } else {
      raise(event, *target);
    }
  }
}

void WindowAutomation::raise(const AccessibleEvent& event, AutomationElement& element) const {
  const UiaLibrary* library = uia_library_if_loaded();
  if (library == nullptr) return;
  // If the system lacks this check, events are raised without it.
  if (library->clients_are_listening != nullptr && !library->clients_are_listening()) return;
  IRawElementProviderSimple* provider = &element;
  switch (event.kind) {
    case AccessibleEventKind::focus_changed:
      if (library->raise_automation_event)
        library->raise_automation_event(provider, kFocusChangedEvent);
      break;
    case AccessibleEventKind::property_changed: {
      if (!library->raise_property_changed_event) break;
      const PROPERTYID id = property_id(event.property);
      // Passing false for is_root is right even for the root, as it affects only class name, focus
      // and offscreen state, none of which property_id() returns.
      VARIANT old_value = property_value(*event.before, id, false);
      VARIANT new_value = property_value(*event.node, id, false);
      library->raise_property_changed_event(provider, id, old_value, new_value);
      // Either value may hold a string allocated by property_value(), so both are cleared once the
      // call is over.
      ole::clear(&old_value);
      ole::clear(&new_value);
      break;
    }
    case AccessibleEventKind::structure_changed: {
      if (!library->raise_structure_changed_event) break;
      int runtime_id[2] = {kAppendRuntimeId, accessible_runtime_id(event.node->key)};
      library->raise_structure_changed_event(provider, StructureChangeType_ChildrenInvalidated,
                                             runtime_id, 2);
      break;
    }
    case AccessibleEventKind::notification: {
      // Windows 10 1709 and later; older systems and Wine go without the announcement.
      if (!library->raise_notification_event) break;
      const Bstr text(event.node->name);
      const Bstr activity("QuorrelLowBattery");
      library->raise_notification_event(provider, NotificationKind_ItemAdded,
                                        NotificationProcessing_ImportantAll, text.get(),
                                        activity.get());
      break;
    }
  }
}

void WindowAutomation::withdraw() { channel_->withdraw(); }

void WindowAutomation::disconnect() {
  if (disconnected_) return;
  // Set before the work, so a second call, such as the destructor's after WM_DESTROY, returns at
  // once.
  disconnected_ = true;
  channel_->withdraw();
  {
    // The lock covers only the reset and is gone before the library is called. root_ still holds
    // its own reference, so the element is not destroyed under the lock.
    const std::lock_guard lock(context_->mutex);
    context_->root.reset();
  }
  // Only a window that handed out elements has any to disconnect.
  if (const UiaLibrary* library = uia_library_if_loaded()) {
    if (library->disconnect_all_providers != nullptr) library->disconnect_all_providers();
  }
  // Comes last, so the apartment is still held while providers are disconnected. The exchange
  // clears the member, so the cookie is given back only once.
  if (apartment_ != nullptr) release_apartment(std::exchange(apartment_, nullptr));
}

}  // namespace quorrel::win::uia
