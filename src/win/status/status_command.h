#pragma once
// The commands for scripts, as quorrel.exe and its console companion run them: the answer on
// the console or pipe they were started from, and the exit status.

#include "core/startup/command_line.h"

namespace quorrel::win {

// 0 when the command did its work; 1, with one line on standard error, when nothing is known
// (no running instance and no remembered devices) or the export could not be written.
int run_script_command(const StartupSwitches& switches);

}  // namespace quorrel::win
