#pragma once
// The thread on which scripted operations finish, each when its delay is up, as the real
// runtime finishes them on threads of its own.

#include <chrono>

namespace quorrel::scripted {

class Tracked;

// Holds a reference to the operation until it has finished.
void complete_later(Tracked& operation, std::chrono::milliseconds delay);

// Waits until no completion is due or running; false when that takes longer than `limit`.
bool wait_until_idle(std::chrono::milliseconds limit);

}  // namespace quorrel::scripted
