#include "core/startup/command_line.h"

#include <algorithm>

namespace quorrel {

StartupSwitches parse_command_line(const std::vector<std::string>& arguments) {
  StartupSwitches switches;
  switches.auto_update = !arguments.empty() && arguments.front() == "--auto-update";
  switches.tray = std::find(arguments.begin(), arguments.end(), "--tray") != arguments.end();
  return switches;
}

}  // namespace quorrel
