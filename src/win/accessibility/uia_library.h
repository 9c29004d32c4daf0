#pragma once
// uiautomationcore.dll's provider functions, loaded the first time a client asks for the window:
// a window no client ever reads does not load the library at all. A function the system lacks
// stays null.

#include "win/accessibility/uia_declarations.h"

namespace quorrel::win::uia {

struct UiaLibrary {
  ReturnRawElementProviderFn return_raw_element_provider = nullptr;
  HostProviderFromHwndFn host_provider_from_hwnd = nullptr;
  RaiseAutomationEventFn raise_automation_event = nullptr;
  RaisePropertyChangedEventFn raise_property_changed_event = nullptr;
  RaiseStructureChangedEventFn raise_structure_changed_event = nullptr;
  RaiseNotificationEventFn raise_notification_event = nullptr;
  DisconnectAllProvidersFn disconnect_all_providers = nullptr;
  ClientsAreListeningFn clients_are_listening = nullptr;
};

// Null when the library cannot be loaded. Loaded once, for the life of the process.
const UiaLibrary* uia_library();
// The library if it was loaded already; never loads it.
const UiaLibrary* uia_library_if_loaded();

}  // namespace quorrel::win::uia
