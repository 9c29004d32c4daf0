#pragma once
// The scenario in force in this process: the one a test loaded, else the files named by the
// environment variable of control.h, read at first use.

#include <memory>
#include <string_view>

#include "scenario.h"

namespace quorrel::scripted {

// Empty when no scenario was named or it could not be read.
std::shared_ptr<const Scenario> current_scenario();

bool use_scenarios(std::wstring_view paths);

}  // namespace quorrel::scripted
