// One poll of the monitor: merge, sort, warning rule, change check and the history text, for
// tables of 10, 100 and 1000 devices.
#include <benchmark/benchmark.h>

#include "core/devices/monitor.h"
#include "core/history/device_history.h"

namespace quorrel {
namespace {

std::vector<DeviceReading> readings(std::size_t count) {
  static const char* const kNames[] = {"Travel Mouse", "Studio Headphones", "Ergo Keyboard",
                                       "Game Controller", "Écouteurs", "Наушники", "ヘッドホン"};
  std::vector<DeviceReading> out;
  for (std::size_t i = 0; i < count; ++i) {
    DeviceReading r;
    char id[16];
    std::snprintf(id, sizeof id, "%012zx", i * 7919);
    r.id = id;
    r.name = std::string(kNames[i % std::size(kNames)]) + " " + std::to_string(count - i);
    r.kind = static_cast<DeviceKind>(i % 5);
    r.connected = i % 3 != 0;
    r.le = i % 2 == 0;
    r.battery = i % 4 == 0 ? BatteryState::not_reported() : BatteryState::make_level(i % 101);
    out.push_back(std::move(r));
  }
  return out;
}

void BM_OnePoll(benchmark::State& state) {
  const std::vector<DeviceReading> scan = readings(static_cast<std::size_t>(state.range(0)));
  SharedData shared;
  apply_scan(shared, scan, 1'767'225'600);  // a steady table, as after the first poll
  std::uint64_t now = 1'767'225'601;
  for (auto _ : state) {
    const bool changed = apply_scan(shared, scan, now++);
    std::string history = changed ? serialize_device_history(shared.devices) : std::string();
    benchmark::DoNotOptimize(history);
    shared.pending_alerts.clear();
  }
}
BENCHMARK(BM_OnePoll)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorrel
