#pragma once
// Where a status report comes from: the running instance's table, or the files when none runs.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/history/level_log.h"
#include "core/status/status_report.h"

namespace quorrel {

// The report of a table, with the time-left estimate of each connected device that is not
// charging, from its logged levels.
StatusReport status_report(std::vector<Device> devices, std::uint64_t now,
                           const LevelHistories& histories);

// The same with the level log read from the data folder, when any device is connected (a
// table of only remembered devices has nothing to estimate), and the user's names.
StatusReport status_report_with_log(std::vector<Device> devices, std::uint64_t now);

// What the files say when no instance runs: the remembered devices of devices.json, each
// disconnected, with the user's names. Nothing when that file is missing or not valid: nothing
// is known.
std::optional<StatusReport> status_report_from_files(std::uint64_t now);

}  // namespace quorrel
