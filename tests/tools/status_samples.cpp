// Writes status.json through the program's own writer for a table of devices in every state a
// reader meets, one data folder per sample under the given folder, and a CSV export beside them,
// for the schema and examples tests (tests/scripts/status_schema_test).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/history/history_export.h"
#include "core/settings/paths.h"
#include "core/status/status_file.h"
#include "core/status/status_json.h"
#include "core/status/status_sources.h"
#include "support/scratch.h"

namespace {

using namespace quorrel;

Device device(std::string id, std::string name, DeviceKind kind, bool connected,
              BatteryState battery) {
  Device d;
  d.id = std::move(id);
  d.name = std::move(name);
  d.kind = kind;
  d.connected = connected;
  d.battery = battery;
  // A current level is also the last one seen. Without one both fields keep their defaults, so a
  // device that remembers an older level needs them set by hand, as gone does below.
  if (battery.has_level()) {
    d.last_level = battery.level;
    d.last_seen = 1799000000;
  }
  return d;
}

Battery battery(BatteryRole role, std::uint8_t ordinal, BatteryState state, ChargeState charge,
                ExternalPower power) {
  Battery b;
  b.role = role;
  b.ordinal = ordinal;
  b.state = state;
  b.charge = charge;
  b.power = power;
  return b;
}

// Returns two tables: an empty one, and one of six devices that covers levels, a battery not
// reported, unreadable ones, and disconnected devices with and without a remembered level.
std::vector<std::vector<Device>> samples() {
  const auto level = BatteryState::make_level;
  // The name holds quotes, an escape control character and the byte 0xFF, which is never valid in
  // UTF-8, so the writer has to deal with text that cannot go into JSON as it is.
  Device buds = device("001a7dda7113", "Buds \"Pro\" \x1b[2J \xff", DeviceKind::headphones, true,
                       level(80));
  buds.batteries = {
      battery(BatteryRole::left, 0, level(80), ChargeState::discharging, ExternalPower::none),
      battery(BatteryRole::right, 0, level(75), ChargeState::unknown, ExternalPower::unknown),
      battery(BatteryRole::case_, 0, level(40), ChargeState::charging, ExternalPower::wired),
      battery(BatteryRole::ordinal, 3, BatteryState::unreadable(), ChargeState::full,
              ExternalPower::wireless),
      battery(BatteryRole::none, 0, level(255), ChargeState::unknown, ExternalPower::unknown),
  };
  buds.batteries[0].minutes_to_empty = 300;
  // The largest 32-bit unsigned value: a reader that stores the minutes in a signed 32-bit integer
  // would overflow.
  buds.batteries[2].minutes_to_full = 4294967295u;
  Device gone = device("fake-pad", "Pad", DeviceKind::gamepad, false, BatteryState::unreadable());
  gone.last_level = 35;
  gone.last_seen = 1799000000;
  return {
      {},
      {buds, device("fake-mouse", "耳机 🎧", DeviceKind::mouse, true, level(0)),
       device("fake-speaker", "Speaker", DeviceKind::other, true, BatteryState::not_reported()),
       device("fake-pen", "Pen", DeviceKind::keyboard, true, BatteryState::unreadable()), gone,
       device("fake-never", "", DeviceKind::other, false, BatteryState::unreadable())},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quorrel_status_samples FOLDER\n");
    return 2;
  }
  int written = 0;
  const auto all = samples();
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::string folder = (std::filesystem::path(argv[1]) / std::to_string(i)).string();
    // Set before the hooks can ask for their paths, and declared before file so that the old value
    // returns only after file is destroyed. Each pass has its own folder, "0" for the empty table
    // and "1" for the full one.
    testing::EnvOverride local("LOCALAPPDATA", folder);
    StatusFile file(StatusFile::Hooks{
        .build =
            [](const std::vector<Device>& table, std::uint64_t now) {
              StatusReport report = status_report(table, now, {});
              // Adds an estimate one hour after now by hand, as the report is built here from the
              // table alone.
              report.empty_at["fake-mouse"] = now + 3600;
              return status_json(report);
            },
        .write =
            [](const std::string& text) {
              create_directories(data_dir());
              return write_file_atomically(status_path(), text);
            },
        .remove = [] { return remove_file(status_path()); },
    });
    file.after_poll(all[i], 1799000000, true, true);
    // Counts a sample by reading its file back, as the loop gets no result from after_poll.
    if (read_file(status_path())) ++written;
  }
  // And the CSV export of a level log, for the spreadsheet example.
  const std::string csv = history_csv(
      "1799000000,001a7dda7113,80\n1799000000,001a7dda7113/right,75\n1799003600,fake-mouse,9\n",
      all[1]);
  if (write_file_atomically((std::filesystem::path(argv[1]) / "history.csv").string(), csv)) {
    ++written;
  }
  // The total is one file per table plus the CSV, so three here. If one is missing, this prints 2
  // written and 1 not, and the exit code is 1; wrong usage gives 2 instead.
  std::printf("status samples: %d written, %d not\n", written, static_cast<int>(all.size()) + 1 - written);
  return written == static_cast<int>(all.size()) + 1 ? 0 : 1;
}
