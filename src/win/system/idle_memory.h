#pragma once
// Gives back what a process that has gone idle in the tray no longer needs in memory: the heaps'
// free blocks and, as Windows does for a minimized window's process, the working set.

namespace quorrel::win {

// What the system took; each step is a hint, and a refusal leaves the process as it was.
struct IdleMemoryResult {
  bool heaps_optimized = false;      // the heaps' caches decommitted (Windows 8.1 and later)
  bool process_heap_compacted = false;
  bool runtime_heap_compacted = false;  // the C runtime's heap, where new and malloc allocate
  bool working_set_trimmed = false;
};

// Call it once the process has let go of what it will not use for a while (the window's
// renderer, its fonts): it costs page faults when the pages are needed again, not correctness.
IdleMemoryResult give_back_idle_memory();

}  // namespace quorrel::win
