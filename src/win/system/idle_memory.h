#pragma once
// Gives back what a process that has gone idle in the tray no longer needs in memory: the heaps'
// free blocks and, as Windows does for a minimized window's process, the working set.

namespace quorrel::win {

struct IdleMemoryResult {
  bool heaps_optimized = false;    // the system decommitted what the heaps' caches held
  bool heaps_compacted = false;    // the process heap and the C runtime's were compacted
  bool working_set_trimmed = false;
};

// Call it once the process has let go of what it will not use for a while (the window's
// renderer, its fonts): it costs page faults when the pages are needed again, not correctness.
IdleMemoryResult give_back_idle_memory();

}  // namespace quorrel::win
