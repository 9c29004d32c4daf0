/*
 * Combines two separate answers about holding notifications back, the shell's user state and the
 * notification mode of the toast manager, and leaves the verdict to notifications_held. Either may
 * be empty, since a failed query is passed on as no answer.
 */
#include "win/notifications/quiet_state.h"

#include <windows.h>

#include <shellapi.h>

#include <optional>

#include "core/alerts/quiet_time.h"
#include "win/notifications/toast_abi.h"
#include "win/runtime/winrt_activation.h"
#include "win/system/system_settings.h"

namespace quorrel::win {
namespace {

// Windows 11's notification mode, from 10.0.23504; nothing on systems without it.
std::optional<int> notification_mode() {
  const auto statics = activation_factory<abi::IToastNotificationManagerStatics5>(
      u"Windows.UI.Notifications.ToastNotificationManager");
  if (!statics) return std::nullopt;
  ComPtr<IInspectable> manager;
  if (FAILED(statics->GetDefault(manager.put())) || !manager) return std::nullopt;
  // GetDefault types the manager only as IInspectable, so the interface that carries the mode has
  // to be asked for separately.
  const auto user3 = manager.as<abi::IToastNotificationManagerForUser3>();
  INT32 mode = 0;
  if (!user3 || FAILED(user3->get_NotificationMode(&mode))) return std::nullopt;
  return mode;
}

}  // namespace

bool windows_holds_notifications() {
  QUERY_USER_NOTIFICATION_STATE state{};
  std::optional<int> shell;
  if (SUCCEEDED(SHQueryUserNotificationState(&state))) shell = static_cast<int>(state);
  return notifications_held(shell, notification_mode());
}

void open_notification_settings() { open_settings_page(L"ms-settings:notifications"); }

}  // namespace quorrel::win
