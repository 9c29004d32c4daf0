#pragma once

#include <string>
#include <vector>

namespace quorrel {

struct StartupSwitches {
  bool auto_update = false;  // only as the first argument: run the background update and end
  bool tray = false;         // anywhere: start hidden in the tray
};

// The arguments after the program path; matching is exact and case-sensitive.
StartupSwitches parse_command_line(const std::vector<std::string>& arguments);

}  // namespace quorrel
