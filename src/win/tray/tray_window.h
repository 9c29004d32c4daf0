#pragma once
// The tray thread: a hidden top-level window that owns the notification icon, answers its
// clicks with the main window or a small menu, and redraws on request.

#include <windows.h>

#include <functional>
#include <future>
#include <memory>

#include "core/devices/shared_state.h"
#include "win/tray/notify_icon.h"

namespace quorrel::win {

struct TrayThreadArgs {
  std::shared_ptr<SharedState> shared;
  std::function<void()> request_repaint;  // of the main window; safe from any thread
  HWND main_window = nullptr;
  NotifyIconCall notify = Shell_NotifyIconW;
  // Waits for the program's writes that do not run under the shared lock; before it ends.
  std::function<void()> finish_writes;
  // Alerts as Windows notifications where the system shows them; balloons alone otherwise.
  bool toasts = false;
};

// The tray thread's body. Answers `reply` exactly once, right after trying to create the
// window: its handle, or null when it could not be created (the thread then ends).
void run_tray_thread(std::promise<HWND> reply, TrayThreadArgs args);

LRESULT CALLBACK tray_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Restores a minimised main window or shows a hidden one, brings it forward and repaints it.
void show_main_window(HWND main_window, const std::function<void()>& request_repaint);

}  // namespace quorrel::win
