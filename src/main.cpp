// Start-up: the updater role, the hand-over to a running instance, or the full program.
#include <windows.h>

#include <string>

#include "core/settings/temporary_files.h"
#include "core/startup/command_line.h"
#include "ui/app.h"
#include "ui/shell/gui_shell.h"
#include "win/system/process.h"
#include "win/system/standard_error.h"
#include "win/system/system_library.h"
#include "win/tray/tray_messages.h"
#include "win/update/update.h"
#include "win/update/update_config.h"
#include "win/update/updater.h"

#ifdef QUORREL_FIRST_FRAME_MARKER
#include "first_frame_marker.h"
#endif

namespace {

int run() {
  using namespace quorrel;
  const win::UpdateConfig update_config = win::built_in_update_config();
  if (win::run_update_framework_hook(update_config)) return 0;

  const StartupSwitches switches = parse_command_line(win::command_line_arguments());
  if (switches.auto_update) {
    win::run_update_check(update_config);
    return 0;
  }

  // What a killed instance left goes before this start writes anything; a second start leaves
  // the files of the running instance alone.
  if (FindWindowW(win::kHiddenWindowClass, nullptr) == nullptr) remove_leftover_temporary_files();
  win::start_update_check_if_due();

  // The hidden tray window is the only sign of a running instance.
  if (const HWND running = FindWindowW(win::kHiddenWindowClass, nullptr)) {
    if (!switches.tray) PostMessageW(running, win::WM_SHOW_MAIN, 0, 0);
    return 0;
  }
  const bool start_hidden = switches.tray;

  ui::WindowOptions options;
  options.title = "Quorrel";
  options.inner_size = {560.0f, 720.0f};
  options.min_inner_size = {460.0f, 420.0f};
  // Created far off-screen, so that a start in the tray never flashes the window up.
  if (start_hidden) {
    options.outer_position = ui::Vec2{-20000.0f, -20000.0f};
    options.ignore_launch_show_state = true;
  }
#ifdef QUORREL_FIRST_FRAME_MARKER
  options.first_frame_done = bench::mark_first_frame;
#endif

  const std::optional<std::string> error =
      ui::run_native("Quorrel", options,
                     [start_hidden, &update_config](ui::CreationContext& context) {
                       return std::make_unique<ui::App>(context, start_hidden, update_config);
                     });
  if (error) win::write_standard_error(*error);
  return 0;
}

}  // namespace

int main() {
  // First of all, before anything loads a library by name. Should it fail, the program's own
  // loads name the system folder each time anyway.
  quorrel::win::search_system_folder_only();
  // Every way out ends with status 0; a failure that escapes says what it was on standard error.
  try {
    return run();
  } catch (const std::exception& e) {
    quorrel::win::write_standard_error(e.what());
  }
  return 0;
}
