// What the daily update decision adds to an interactive start, under Wine: the usual case (a
// check was made today: load the settings, decide) and the once-a-day case (also stamp, save and
// start the detached check, here this program itself, which ends at once).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/base/system.h"
#include "core/settings/settings.h"
#include "win/update/update.h"

namespace {

double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

template <typename Prepare>
std::vector<double> time_decisions(int runs, Prepare prepare) {
  std::vector<double> samples;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto began = std::chrono::steady_clock::now();
    quorrel::win::start_update_check_if_due();
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
  }
  return samples;
}

}  // namespace

int main(int argc, char**) {
  if (argc > 1) return 0;  // the "--auto-update" copy that a due decision starts

  const auto folder = std::filesystem::temp_directory_path() / "quorrel-decision-bench";
  std::filesystem::create_directories(folder);
  SetEnvironmentVariableW(L"LOCALAPPDATA", folder.wstring().c_str());

  quorrel::Settings checked_today;
  checked_today.last_update_check = quorrel::unix_now();
  quorrel::save_settings(checked_today);
  const auto not_due = time_decisions(200, [] {});
  // Each due decision starts a copy; it is given time to end so that it does not slow the next.
  const auto due = time_decisions(20, [] {
    Sleep(500);
    quorrel::save_settings(quorrel::Settings{});
  });

  std::printf("daily decision, not due:   median %.3f ms, slowest %.3f ms (%zu starts)\n",
              median_ms(not_due), *std::max_element(not_due.begin(), not_due.end()),
              not_due.size());
  std::printf(
      "daily decision, due:       median %.3f ms, slowest %.3f ms (%zu starts; stamps, "
      "saves and starts the check)\n",
      median_ms(due), *std::max_element(due.begin(), due.end()), due.size());
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}
