// The level log at its largest: 20 devices over 30 days at one change per device every ten
// minutes (86,400 lines, with a day more that the compaction drops), compacted as at start-up
// and read for the tooltips.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/history/level_csv.h"
#include "core/history/level_log.h"
#include "core/history/time_left.h"

namespace quorrel {
namespace {

constexpr std::uint64_t kNow = 1'767'225'600;
constexpr int kDevices = 20;

std::string device_id(int i) {
  char id[16];
  std::snprintf(id, sizeof id, "%012llx", 0x001a7dda7100ULL + static_cast<unsigned>(i));
  return id;
}

std::string month_of_levels() {
  std::string text;
  for (std::uint64_t t = kNow - 31 * 86400; t < kNow; t += 600) {
    for (int i = 0; i < kDevices; ++i) {
      // A sawtooth per device: a point lower at every line, then charged.
      const auto level = static_cast<std::uint8_t>(100 - (t / 600 + i * 37) % 100);
      append_level_line(text, t, device_id(i), level);
    }
  }
  return text;
}

std::vector<Device> table() {
  std::vector<Device> devices;
  for (int i = 0; i < kDevices; ++i) {
    Device d;
    d.id = device_id(i);
    d.connected = true;
    d.battery = BatteryState::make_level(50);
    devices.push_back(d);
  }
  return devices;
}

class Folder {
 public:
  Folder() {
    path_ = std::filesystem::temp_directory_path() /
            ("quorrel-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path_ / "Quorrel");
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::string data() const { return (path_ / "Quorrel").string(); }
  std::string root() const { return path_.string(); }
  void write_log(const std::string& text) const {
    std::ofstream(path_ / "Quorrel" / "levels.csv", std::ios::binary) << text;
  }

 private:
  std::filesystem::path path_;
};

void BM_CompactLevelLog(benchmark::State& state) {
  const std::string log_text = month_of_levels();
  const std::vector<Device> devices = table();
  const Folder folder;
  for (auto _ : state) {
    state.PauseTiming();
    folder.write_log(log_text);
    state.ResumeTiming();
    LevelLog log(folder.data());
    log.record(devices, kNow);  // the first poll's compaction, then its appends
  }
  state.counters["lines"] = static_cast<double>(std::count(log_text.begin(), log_text.end(), '\n'));
}
BENCHMARK(BM_CompactLevelLog)->Unit(benchmark::kMillisecond);

// What the window's worker reads when the window is shown, and the estimate of one tooltip.
void BM_LoadLevelHistoriesForTheTooltips(benchmark::State& state) {
  const Folder folder;
  folder.write_log(month_of_levels());
  setenv("LOCALAPPDATA", folder.root().c_str(), 1);
  std::size_t observations = 0;
  for (auto _ : state) {
    const LevelHistories week = load_level_histories(kNow);
    benchmark::DoNotOptimize(estimate_empty_time(week.at(device_id(7))));
    observations = 0;
    for (const auto& [id, levels] : week) observations += levels.size();
  }
  unsetenv("LOCALAPPDATA");
  state.counters["observations"] = static_cast<double>(observations);
}
BENCHMARK(BM_LoadLevelHistoriesForTheTooltips)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel
