/*
 * Arms a waitable timer and lets a thread-pool wait end the process when it fires. The first
 * successful end_process_in registers that wait; later calls only move the timer's due time, so
 * one registration serves the object's whole life.
 */
#include "win/update/process_watchdog.h"

#include <windows.h>

#include <algorithm>

namespace quorrel::win {
namespace {

void CALLBACK end_this_process(void*, BOOLEAN) { TerminateProcess(GetCurrentProcess(), 0); }

}  // namespace

ProcessWatchdog::ProcessWatchdog() : timer_(CreateWaitableTimerW(nullptr, TRUE, nullptr)) {}

ProcessWatchdog::~ProcessWatchdog() {
  // Waits for a callback under way, and must come before timer_ closes the handle being waited on.
  if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
}

bool ProcessWatchdog::end_process_in(std::chrono::milliseconds time) {
  if (!timer_) return false;
  LARGE_INTEGER due{};
  // Relative, in 100 ns units, so that a change of the clock moves nothing; a year at most.
  const long long ms = std::clamp<long long>(time.count(), 0, 366LL * 86'400'000);
  // 60,000 ms becomes -600,000,000.
  due.QuadPart = -ms * 10'000;
  if (!SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE)) return false;
  if (wait_ == nullptr &&
      !RegisterWaitForSingleObject(&wait_, timer_.get(), end_this_process, nullptr, INFINITE,
                                   WT_EXECUTEONLYONCE)) {
    wait_ = nullptr;
    CancelWaitableTimer(timer_.get());
    return false;
  }
  return true;
}

}  // namespace quorrel::win
