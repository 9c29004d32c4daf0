/*
 * Measures how long the process has existed when its first frame is done, and writes that as one
 * line of text to the file an environment variable names; without the variable nothing is written.
 */
#include "first_frame_marker.h"

#include <windows.h>

#include <cstdio>
#include <string>

#include "core/base/system.h"
#include "win/system/handle.h"
#include "win/system/wide.h"

namespace quorrel::bench {

namespace {

std::uint64_t ticks(const FILETIME& time) {
  // Widened before the shift, because the high half has only 32 bits.
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

void mark_first_frame() {
  static bool marked = false;
  if (marked) return;
  // Set before anything can fail, so a failed first call is not retried with a later, larger time.
  marked = true;
  const std::optional<std::string> path = env_var("QUORREL_BENCH_FIRST_FRAME");
  if (!path || path->empty()) return;

  // Taken before the file is created, so that work is not counted.
  FILETIME now;
  GetSystemTimePreciseAsFileTime(&now);
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return;
  const double milliseconds =
      static_cast<double>(ticks(now) - ticks(created)) / 10000.0;  // 100 ns units
  char text[32];
  const int length = std::snprintf(text, sizeof text, "%.1f\n", milliseconds);
  const win::UniqueHandle file = win::adopt_handle(
      CreateFileW(win::to_wide(*path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                  FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file || length <= 0) return;
  DWORD written = 0;
  WriteFile(file.get(), text, static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace quorrel::bench
