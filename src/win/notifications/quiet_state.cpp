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

namespace abi_quiet {

struct IToastNotificationManagerForUser3 : IInspectable {
  static constexpr GUID kIid = {
      0x3efcb176, 0x6cc1, 0x56dc, {0x97, 0x3b, 0x25, 0x1f, 0x7a, 0xac, 0xb1, 0xc5}};
  virtual HRESULT STDMETHODCALLTYPE get_NotificationMode(INT32* mode) = 0;
};

struct IToastNotificationManagerStatics5 : IInspectable {
  static constexpr GUID kIid = {
      0xd6f5f569, 0xd40d, 0x407c, {0x89, 0x89, 0x88, 0xca, 0xb4, 0x2c, 0xfd, 0x14}};
  virtual HRESULT STDMETHODCALLTYPE GetDefault(IInspectable** manager) = 0;
};

}  // namespace abi_quiet

// Windows 11's notification mode, from 10.0.23504; nothing on systems without it.
std::optional<int> notification_mode() {
  const auto statics = activation_factory<abi_quiet::IToastNotificationManagerStatics5>(
      u"Windows.UI.Notifications.ToastNotificationManager");
  if (!statics) return std::nullopt;
  ComPtr<IInspectable> manager;
  if (FAILED(statics->GetDefault(manager.put())) || !manager) return std::nullopt;
  const auto user3 = manager.as<abi_quiet::IToastNotificationManagerForUser3>();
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
