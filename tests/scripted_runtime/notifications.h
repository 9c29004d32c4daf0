#pragma once
// The scripted notification classes: XmlDocument, ToastNotification and ToastNotificationManager,
// which log what the program shows and removes, say what the notifier's setting and the
// notification mode are, and click the last toast shown when a test asks.

#include <activation.h>
#include <hstring.h>

#include <string_view>

namespace quorrel::scripted {

// Served only after a test turned them on, so that a prefix left registered behaves as before.
void set_toast_state(int setting, int notification_mode);
bool toasts_served();
// The factory of a notification class, or CLASS_E_CLASSNOTAVAILABLE for another name.
HRESULT notification_factory(std::u16string_view name, IActivationFactory** factory);
// Invokes the Activated handlers of the last toast shown with these launch arguments.
bool activate_last_toast(std::u16string_view arguments);

}  // namespace quorrel::scripted
