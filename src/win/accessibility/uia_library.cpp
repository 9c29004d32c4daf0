#include "win/accessibility/uia_library.h"

#include <atomic>

namespace quorrel::win::uia {
namespace {

std::atomic<const UiaLibrary*> loaded{nullptr};

template <class Fn>
Fn function(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

const UiaLibrary* load() {
  const HMODULE module =
      LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module == nullptr) return nullptr;
  static UiaLibrary library;
  library.return_raw_element_provider =
      function<ReturnRawElementProviderFn>(module, "UiaReturnRawElementProvider");
  library.host_provider_from_hwnd =
      function<HostProviderFromHwndFn>(module, "UiaHostProviderFromHwnd");
  library.raise_automation_event =
      function<RaiseAutomationEventFn>(module, "UiaRaiseAutomationEvent");
  library.raise_property_changed_event =
      function<RaisePropertyChangedEventFn>(module, "UiaRaiseAutomationPropertyChangedEvent");
  library.raise_structure_changed_event =
      function<RaiseStructureChangedEventFn>(module, "UiaRaiseStructureChangedEvent");
  library.raise_notification_event =
      function<RaiseNotificationEventFn>(module, "UiaRaiseNotificationEvent");
  library.disconnect_all_providers =
      function<DisconnectAllProvidersFn>(module, "UiaDisconnectAllProviders");
  library.clients_are_listening = function<ClientsAreListeningFn>(module, "UiaClientsAreListening");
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
  loaded.store(library, std::memory_order_release);
  return library;
}

const UiaLibrary* uia_library_if_loaded() { return loaded.load(std::memory_order_acquire); }

}  // namespace quorrel::win::uia
