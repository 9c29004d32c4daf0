#pragma once
// Gives back the part of the calling thread's stack that lies below its current frame.
//
// Wine hands every thread the top megabyte of its stack already in memory, though a thread that
// waits in a message loop or between polls uses a few pages of it; a program that sits in the
// tray all day should not hold that for each of its threads. The pages stay committed and the
// system may take them out of the working set without writing them to the paging file; what a
// deeper call later finds in them is undefined, the old bytes or zeros, which a stack below its
// frame never relies on. Only a decommit promises zeros, and a decommitted run would leave a
// hole above the stack's guard page, where a deeper call would meet an access violation.

namespace quorrel::win {

// Call it where the thread's stack is shallow: at the start of its loop, or while it waits.
// Returns whether the system took the hint.
bool release_unused_stack();

}  // namespace quorrel::win
