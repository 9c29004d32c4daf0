#pragma once
// An upper bound on the update process's life that holds whatever the system's calls do. WinHTTP
// bounds some of its waits but not all (under Wine, a server that sends its headers a byte at a
// time keeps WinHttpReceiveResponse waiting for as long as it likes, and closing the request
// from another thread does not end the call), and the process holds the installation's update
// mutex meanwhile. Past the time it was last given, the process ends at once with status 0, as
// when the uninstaller asks it to stop: its work may be dropped at any point and is redone
// another day, and what it wrote meanwhile is deleted by the system as its handles close.

#include <chrono>

#include "win/system/handle.h"

namespace quorrel::win {

class ProcessWatchdog {
 public:
  ProcessWatchdog();
  ~ProcessWatchdog();
  ProcessWatchdog(const ProcessWatchdog&) = delete;
  ProcessWatchdog& operator=(const ProcessWatchdog&) = delete;

  // The process ends `time` from now unless this is called again first. False when that could
  // not be arranged; the caller must then stop, since nothing else bounds its waits.
  bool end_process_in(std::chrono::milliseconds time);

 private:
  UniqueHandle timer_;
  HANDLE wait_ = nullptr;
};

}  // namespace quorrel::win
