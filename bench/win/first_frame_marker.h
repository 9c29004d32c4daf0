#pragma once
// For benchmarks: when QUORREL_BENCH_FIRST_FRAME names a file, the end of the first frame writes
// into it the milliseconds since this process was created, as the system counts them, so that
// the loader's start before that is left out.

namespace quorrel::bench {

// Only the first call in a process writes; later calls do nothing.
void mark_first_frame();

}  // namespace quorrel::bench
