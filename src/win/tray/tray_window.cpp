#include "win/tray/tray_window.h"

#include <objbase.h>

#include <string>
#include <vector>

#include "core/text/messages.h"
#include "core/views/tray_text.h"
#include "win/notifications/system_build.h"
#include "win/system/thread_stack.h"
#include "win/system/wide.h"
#include "win/tray/notify_icon.h"
#include "win/tray/tray_messages.h"

namespace quorrel::win {
namespace {

constexpr UINT kMenuOpen = 1;
constexpr UINT kMenuQuit = 2;

struct MenuDestroyer {
  void operator()(HMENU menu) const { DestroyMenu(menu); }
};
using UniqueMenu = std::unique_ptr<std::remove_pointer_t<HMENU>, MenuDestroyer>;

void show_popup_menu(HWND window) {
  TrayState* state = tray_state();
  if (state == nullptr) return;

  std::vector<std::string> lines;
  std::string open_text;
  std::string quit_text;
  state->shared->with_lock([&](SharedData& data) {
    const Messages& messages = messages_for(data.language);
    lines = tray_menu_lines(data.devices, messages);
    open_text = messages.tray_open;
    quit_text = messages.tray_quit;
  });
  const HWND main_window = state->main_window;
  const std::function<void()> request_repaint = state->request_repaint;

  const UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  for (const std::string& line : lines) {
    AppendMenuW(menu.get(), MF_STRING | MF_DISABLED, 0, to_wide(line).c_str());
  }
  if (!lines.empty()) AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu.get(), MF_STRING, kMenuOpen, to_wide(open_text).c_str());
  AppendMenuW(menu.get(), MF_STRING, kMenuQuit, to_wide(quit_text).c_str());
  // What a left click on the icon does, shown in bold as Windows shows it.
  SetMenuDefaultItem(menu.get(), kMenuOpen, FALSE);

  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Without the foreground the menu would not close when the user clicks elsewhere.
  SetForegroundWindow(window);
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, cursor.x,
                     cursor.y, 0, window, nullptr));
  PostMessageW(window, WM_NULL, 0, 0);

  if (command == kMenuOpen) {
    show_main_window(main_window, request_repaint);
  } else if (command == kMenuQuit) {
    end_program(window);
  }
}

}  // namespace

void show_main_window(HWND main_window, const std::function<void()>& request_repaint) {
  ShowWindow(main_window, IsIconic(main_window) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(main_window);
  if (request_repaint) request_repaint();
}

LRESULT CALLBACK tray_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TRAY_CALLBACK:
      switch (LOWORD(lparam)) {
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
          // Handled as its own message, the same one a second start posts; a device icon's
          // uID comes along so the window shows that device's card.
          PostMessageW(window, WM_SHOW_MAIN, wparam, 0);
          break;
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
          show_popup_menu(window);
          break;
      }
      return 0;
    case WM_SHOW_MAIN:
      if (const TrayState* state = tray_state()) {
        if (auto device = device_of_icon(*state, static_cast<UINT>(wparam))) {
          state->shared->with_lock(
              [&](SharedData& data) { data.reveal_device = std::move(*device); });
        }
        show_main_window(state->main_window, state->request_repaint);
      }
      return 0;
    case WM_REFRESH_TRAY:
      refresh_tray(window, false);
      return 0;
    case WM_CLOSE:
      // What "taskkill" without /F and other tools send to close an application. Destroying
      // the window would leave a process without an icon that no second start can reach.
      end_program(window);
    case WM_ENDSESSION:
      if (wparam) end_program(window);
      return 0;
  }
  if (const TrayState* state = tray_state();
      state != nullptr && state->taskbar_created != 0 && message == state->taskbar_created) {
    refresh_tray(window, true);  // Explorer restarted: the icon must be added again
    return 0;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

void run_tray_thread(std::promise<HWND> reply, TrayThreadArgs args) {
  HWND window = nullptr;
  if (const HINSTANCE instance = GetModuleHandleW(nullptr)) {
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = tray_window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = kHiddenWindowClass;
    if (RegisterClassW(&window_class) != 0) {
      window = CreateWindowExW(0, kHiddenWindowClass, L"Quorrel", 0, 0, 0, 0, 0, nullptr, nullptr,
                               instance, nullptr);
    }
  }
  reply.set_value(window);
  if (window == nullptr) return;

  auto state = std::make_unique<TrayState>();
  state->shared = std::move(args.shared);
  state->request_repaint = std::move(args.request_repaint);
  state->main_window = args.main_window;
  state->notify = std::move(args.notify);
  state->finish_writes = std::move(args.finish_writes);
  state->taskbar_created = RegisterWindowMessageW(L"TaskbarCreated");
  std::wstring executable(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, executable.data(), static_cast<DWORD>(executable.size()));
    if (length == 0) break;  // the GUIDs then stand for the device alone
    if (length < executable.size()) {
      executable.resize(length);
      state->installation = from_wide(executable);
      break;
    }
    executable.resize(executable.size() * 2);
  }
  if (args.toasts) {
    // The notification classes need an apartment; this thread's message loop serves one.
    static_cast<void>(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // The identity is the user's registry and the process's, claimed here off the UI thread.
    // A click on a toast opens the window at the device's card, as a device icon's does.
    state->toasts = std::make_unique<ToastNotifier>(
        claim_app_identity(), [shared = state->shared, window](std::string device) {
          shared->with_lock([&](SharedData& data) { data.reveal_device = std::move(device); });
          PostMessageW(window, WM_SHOW_MAIN, 0, 0);
        });
    state->urgent_scenario = has_urgent_toast_scenario();
  }
  set_tray_state(state.get());
  refresh_tray(window, true);
  release_unused_stack();

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  set_tray_state(nullptr);
}

}  // namespace quorrel::win
