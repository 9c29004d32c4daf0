/*
 * Loads uiautomationcore.dll on the first call of uia_library() and shares one table of its
 * functions across the process. The atomic pointer serves as a fast path and lets
 * uia_library_if_loaded() look without causing a load. A failed load is remembered as null by the
 * static in uia_library(), so it is not tried again.
 */
#include "win/accessibility/uia_library.h"

#include <atomic>

#include "win/system/system_library.h"

namespace quorrel::win::uia {
namespace {

std::atomic<const UiaLibrary*> loaded{nullptr};

const UiaLibrary* load() {
  const SystemLibrary module(L"uiautomationcore.dll");
  if (!module.loaded()) return nullptr;
  static UiaLibrary library;
  module.find("UiaReturnRawElementProvider", library.return_raw_element_provider);
  module.find("UiaHostProviderFromHwnd", library.host_provider_from_hwnd);
  module.find("UiaRaiseAutomationEvent", library.raise_automation_event);
  module.find("UiaRaiseAutomationPropertyChangedEvent", library.raise_property_changed_event);
  module.find("UiaRaiseStructureChangedEvent", library.raise_structure_changed_event);
  module.find("UiaRaiseNotificationEvent", library.raise_notification_event);
  module.find("UiaDisconnectAllProviders", library.disconnect_all_providers);
  module.find("UiaClientsAreListening", library.clients_are_listening);
  // Without these two the window cannot hand out its elements at all.
  if (library.return_raw_element_provider == nullptr ||
      library.host_provider_from_hwnd == nullptr) {
    return nullptr;
  }
  return &library;
}

}  // namespace

const UiaLibrary* uia_library() {
  if (const UiaLibrary* library = loaded.load(std::memory_order_acquire)) return library;
  // Thread-safe once: the first caller loads it.
  static const UiaLibrary* const library = load();
  // Callers that race here store the same pointer. Release pairs with the acquire loads, so a
  // thread that sees the pointer also sees the filled table.
  loaded.store(library, std::memory_order_release);
  return library;
}

const UiaLibrary* uia_library_if_loaded() { return loaded.load(std::memory_order_acquire); }

}  // namespace quorrel::win::uia
