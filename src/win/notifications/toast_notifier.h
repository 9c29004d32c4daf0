#pragma once
// Windows notifications (toasts) for the alerts, from the tray thread. Every call is fallible:
// a toast that cannot be shown is reported so that the caller shows the balloon instead.

#include <functional>
#include <string>
#include <string_view>

#include "core/views/toast_content.h"
#include "win/notifications/toast_abi.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

// The application identity of the Start-menu shortcut the setup makes, which Windows needs
// to show an unpackaged program's toasts under its name and icon.
inline constexpr std::wstring_view kAppUserModelId = L"Quorrel.Quorrel";

// Gives the process the identity that its toasts are shown under: the installed copy's from
// its installation record (its shortcut carries it), and for a copy run without the setup the
// same identity, registered for the user with the program's name and icon.
std::wstring claim_app_identity();

class ToastNotifier {
 public:
  // Called with the device of a toast the user clicks, on a thread of the system's choosing.
  using Activated = std::function<void(std::string device_id)>;

  ToastNotifier(std::wstring app_id, Activated on_activated)
      : app_id_(std::move(app_id)), on_activated_(std::move(on_activated)) {}

  // False when nothing was shown: the Runtime classes are missing, Windows refuses the toast,
  // or the user turned Quorrel's notifications off.
  bool show(const ToastContent& content);
  // Takes a toast of this tag and group out of the notification centre; failures are ignored.
  void remove(std::string_view tag, std::string_view group);

 private:
  // The classes are looked up at the first toast and again after a failed lookup.
  bool ready();

  std::wstring app_id_;
  Activated on_activated_;
  ComPtr<abi::IToastNotifier> notifier_;
  ComPtr<abi::IToastNotificationFactory> factory_;
  ComPtr<abi::IToastNotificationHistory> history_;
  bool com_ready_ = false;
};

}  // namespace quorrel::win
