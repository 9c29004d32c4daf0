/*
 * Holds the process's one current scenario behind a lock and hands it out as a shared pointer to
 * constant data, so a caller keeps the scenario it got even when use_scenarios replaces it.
 */
#include "scenario_state.h"

#include <windows.h>

#include <mutex>
#include <string>

#include "control.h"
#include "slim_lock.h"

namespace quorrel::scripted {

namespace {

struct State {
  SlimLock mutex;
  bool looked_at_environment = false;
  std::shared_ptr<const Scenario> scenario;
};

State& state() {
  static State* state = new State;
  return *state;
}

std::shared_ptr<const Scenario> read(std::wstring_view paths) {
  auto scenario = load_scenarios(paths);
  if (!scenario) return nullptr;
  return std::make_shared<const Scenario>(std::move(*scenario));
}

}  // namespace

std::shared_ptr<const Scenario> current_scenario() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.scenario && !s.looked_at_environment) {
    s.looked_at_environment = true;
    std::wstring paths(1024, L'\0');
    const DWORD length =
        GetEnvironmentVariableW(kScenarioVariable, paths.data(), static_cast<DWORD>(paths.size()));
    // A value that does not fit reports the size it needs, at least 1024, and is ignored.
    if (length > 0 && length < paths.size()) s.scenario = read(paths.substr(0, length));
  }
  return s.scenario;
}

bool use_scenarios(std::wstring_view paths) {
  auto scenario = read(paths);
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Set even when loading failed, so the environment does not step in afterwards.
  s.looked_at_environment = true;
  s.scenario = std::move(scenario);
  return s.scenario != nullptr;
}

}  // namespace quorrel::scripted
