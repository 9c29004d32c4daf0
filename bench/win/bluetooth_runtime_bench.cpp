// The shipped Bluetooth source against the scripted Windows Runtime under Wine: the time of one
// scan of twenty devices that answer without delay, of twenty with one battery each and of
// twenty with three, the asynchronous calls each scan makes, and the process's handles and
// private memory before and after a thousand scans.
//
//   scripts/wine-run build/win/bench/win/quorrel_bench_bluetooth_runtime.exe

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "scripted_runtime/harness.h"
#include "support/process_usage.h"
#include "win/bluetooth/bluetooth_source.h"

namespace {

using quorrel::testing::handle_count;
using quorrel::testing::private_bytes;

constexpr int kWarmUpScans = 20;
// Odd, so that the sorted times have a true middle: index 101 / 2 = 50, with fifty on either side.
constexpr int kTimedScans = 101;
constexpr int kLongRun = 1000;

// One scenario: the time of a scan, the asynchronous calls it makes (each a radio exchange on
// a real device), and the handles and memory around a thousand scans. False when a scan failed.
bool measure(const quorrel::scripted::ScriptedRuntime& runtime, const char* scenario,
             const char* what) {
  if (!runtime.use({quorrel::scripted::scenario_path(scenario)})) {
    std::fprintf(stderr, "the scenario %s could not be loaded\n", scenario);
    return false;
  }
  auto source = quorrel::win::make_bluetooth_source();
  std::size_t readings = 0;
  std::int64_t operations = 0;
  int failed = 0;
  auto scan = [&] {
    runtime.reset();  // the call log would grow with every scan
    const auto result = source->scan();
    operations = runtime.counts().operations_started;
    if (result) {
      readings = result->size();
    } else {
      ++failed;
    }
  };

  for (int i = 0; i < kWarmUpScans; ++i) scan();
  std::vector<double> milliseconds;
  for (int i = 0; i < kTimedScans; ++i) {
    const auto start = std::chrono::steady_clock::now();
    scan();
    milliseconds.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf(
      "%s (%zu readings): median %.2f ms, fastest %.2f ms, slowest %.2f ms, of %d scans; "
      "%lld asynchronous calls a scan\n",
      what, readings, milliseconds[milliseconds.size() / 2], milliseconds.front(),
      milliseconds.back(), kTimedScans, static_cast<long long>(operations));

  runtime.wait_idle(std::chrono::seconds(10));
  const DWORD handles_before = handle_count();
  const std::uint64_t memory_before = private_bytes();
  for (int i = 0; i < kLongRun; ++i) scan();
  runtime.wait_idle(std::chrono::seconds(10));
  const DWORD handles_after = handle_count();
  const std::uint64_t memory_after = private_bytes();
  std::printf("  before %d scans: %lu handles, %llu KiB private\n", kLongRun, handles_before,
              static_cast<unsigned long long>(memory_before / 1024));
  std::printf("  after %d scans:  %lu handles, %llu KiB private\n", kLongRun, handles_after,
              static_cast<unsigned long long>(memory_after / 1024));
  const std::int64_t held = runtime.counts().live_objects;
  source.reset();
  runtime.wait_idle(std::chrono::seconds(10));
  const ScriptedRuntimeCounts counts = runtime.counts();
  std::printf(
      "  failed scans: %d; objects held between scans (the class factories): %lld; left "
      "once the source is gone: %lld objects, %lld strings\n",
      failed, static_cast<long long>(held), static_cast<long long>(counts.live_objects),
      static_cast<long long>(counts.live_strings));
  return failed == 0;
}

}  // namespace

int main() {
  quorrel::scripted::RuntimeRegistration registration;
  const quorrel::scripted::ScriptedRuntime runtime;
  if (!registration.registered() || !runtime.loaded() ||
      !runtime.track_strings(GetModuleHandleW(nullptr))) {
    std::fprintf(stderr, "the scripted runtime could not be set up\n");
    return 1;
  }
  bool ok = measure(runtime, "twenty_devices.json", "one scan of 20 scripted devices");
  ok = measure(runtime, "twenty_one_battery_devices.json",
               "20 connected Low Energy devices, one battery each") && ok;
  ok = measure(runtime, "twenty_three_battery_devices.json",
               "20 connected Low Energy devices, three batteries each") && ok;
  return ok ? 0 : 1;
}
