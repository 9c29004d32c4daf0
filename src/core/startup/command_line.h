#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorrel {

// A command for scripts: answered on the console, without a window, and ended.
enum class ScriptCommand : std::uint8_t {
  none,
  status,          // --status: the status JSON
  status_text,     // --status --text: the short table
  export_history,  // --export-history FILE
};

struct StartupSwitches {
  bool auto_update = false;  // only as the first argument: run the background update and end
  bool tray = false;         // anywhere: start hidden in the tray
  // Only as the first argument; `--text` anywhere after `--status`.
  ScriptCommand command = ScriptCommand::none;
  std::string export_path;  // the argument after --export-history; empty when there is none
};

// The arguments after the program path; matching is exact and case-sensitive.
StartupSwitches parse_command_line(const std::vector<std::string>& arguments);

}  // namespace quorrel
