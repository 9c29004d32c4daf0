#include "win/notifications/quiet_state.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <optional>
#include <system_error>
#include <thread>

#include "core/alerts/quiet_time.h"
#include "win/notifications/toast_abi.h"
#include "win/runtime/winrt_activation.h"

namespace quorrel::win {
namespace {

// Windows 11's notification mode, from 10.0.23504; nothing on systems without it.
std::optional<int> notification_mode() {
  const auto statics = activation_factory<abi::IToastNotificationManagerStatics5>(
      u"Windows.UI.Notifications.ToastNotificationManager");
  if (!statics) return std::nullopt;
  ComPtr<IInspectable> manager;
  if (FAILED(statics->GetDefault(manager.put())) || !manager) return std::nullopt;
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

void open_notification_settings() {
  try {
    std::thread([] {
      // As for the Bluetooth settings: the shell hands the address on through COM.
      const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
      SHELLEXECUTEINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
      info.lpVerb = L"open";
      info.lpFile = L"ms-settings:notifications";
      info.nShow = SW_SHOWNORMAL;
      ShellExecuteExW(&info);
      if (SUCCEEDED(com)) CoUninitialize();
    }).detach();
  } catch (const std::system_error&) {
    // No thread for it: nothing opens.
  }
}

}  // namespace quorrel::win
