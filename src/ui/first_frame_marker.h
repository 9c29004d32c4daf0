#pragma once
// For benchmarks: when QUORREL_BENCH_FIRST_FRAME names a file, the first frame on screen writes
// into it the milliseconds since this process was created, as the system counts them. Wine's
// loader start is thereby left out.

namespace quorrel::ui {

// Only the first call in a process writes; later calls do nothing.
void mark_first_frame();

}  // namespace quorrel::ui
