/*
 * Reads the startup switches out of the argument list by exact comparison. A command counts only
 * in first place, and an argument that matches nothing is ignored without an error.
 */
#include "core/startup/command_line.h"

#include <algorithm>

namespace quorrel {

StartupSwitches parse_command_line(const std::vector<std::string>& arguments) {
  StartupSwitches switches;
  switches.auto_update = !arguments.empty() && arguments.front() == "--auto-update";
  switches.tray = std::find(arguments.begin(), arguments.end(), "--tray") != arguments.end();
  // The lines below call front() and begin() + 1, which need at least one element.
  if (arguments.empty()) return switches;
  if (arguments.front() == "--status") {
    switches.command = std::find(arguments.begin() + 1, arguments.end(), "--text") != arguments.end()
                           ? ScriptCommand::status_text
                           : ScriptCommand::status;
  } else if (arguments.front() == "--export-history") {
    switches.command = ScriptCommand::export_history;
    if (arguments.size() > 1) switches.export_path = arguments[1];
  }
  return switches;
}

}  // namespace quorrel
