// The console companion, quorrel.com: the shells of Windows look for "quorrel" as .com before
// .exe, so a script's `quorrel --status` runs this console program, which the shell waits for
// and whose output it reads. Every other start hands its arguments to quorrel.exe beside it.
#include <windows.h>

#include <string>

#include "core/startup/command_line.h"
#include "win/status/status_command.h"
#include "win/system/autostart.h"
#include "win/system/console_output.h"
#include "win/system/process.h"
#include "win/system/system_library.h"

namespace {

int run() {
  using namespace quorrel;
  const std::vector<std::string> arguments = win::command_line_arguments();
  const StartupSwitches switches = parse_command_line(arguments);
  if (switches.command != ScriptCommand::none) return win::run_script_command(switches);

  const std::optional<std::wstring> self = win::executable_path();
  if (!self) return 1;
  const std::size_t folder_end = self->find_last_of(L"\\/");
  const std::wstring program =
      (folder_end == std::wstring::npos ? std::wstring() : self->substr(0, folder_end + 1)) +
      L"quorrel.exe";
  return win::start_process(program, arguments, 0) ? 0 : 1;
}

}  // namespace

int main() {
  quorrel::win::search_system_folder_only();
  try {
    return run();
  } catch (const std::exception& e) {
    quorrel::win::write_console_text(quorrel::win::Stream::error, std::string(e.what()) + "\n");
  }
  return 1;
}
