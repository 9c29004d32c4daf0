#pragma once
// The update framework's start-up hook and its updater. The updater is the installed program
// started by the framework with its own switch: it waits for a given process to end, runs the
// waiting setup silently, removes the package, and starts the program again only when asked.

#include "win/update/update_config.h"

namespace quorrel::win {

// Runs before anything else at every start. True when this process must now end with status 0:
// it was started as the updater (and has done that work), or it found a package waiting from an
// earlier hand-over that never ran and has handed it to the updater, which applies it once this
// process has ended and then starts the program again with the same arguments. From an
// installation it also gives the process the shortcut's application identity.
bool run_update_framework_hook(const UpdateConfig& config);

}  // namespace quorrel::win
