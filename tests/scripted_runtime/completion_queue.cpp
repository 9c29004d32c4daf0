/*
 * Completes scripted operations one at a time on a single background thread, which the first post
 * starts. Posting puts an operation in a map ordered by due time; the thread takes the earliest,
 * completes it with the mutex released and drops the reference taken at posting. One condition
 * wakes both the thread and the callers waiting for idleness.
 */
#include "completion_queue.h"

#include <map>
#include <mutex>
#include <thread>

#include "object.h"
#include "slim_lock.h"

namespace quorrel::scripted {

namespace {

using Clock = std::chrono::steady_clock;

class CompletionQueue {
 public:
  void post(Tracked& operation, std::chrono::milliseconds delay) {
    operation.add_ref();
    std::lock_guard lock(mutex_);
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
    }
    due_.emplace(Clock::now() + delay, &operation);
    changed_.notify_all();
  }

  bool wait_idle(std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    std::lock_guard lock(mutex_);
    while (!due_.empty() || completing_) {
      const auto now = Clock::now();
      if (now >= end) return false;
      // Rounded up: with 0.4 ms left it waits 1 ms, where 0 would spin.
      changed_.wait_for(mutex_, std::chrono::ceil<std::chrono::milliseconds>(end - now));
    }
    return true;
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (due_.empty()) {
        changed_.wait(mutex_);
        continue;
      }
      const auto first = due_.begin();
      const auto now = Clock::now();
      if (first->first > now) {
        changed_.wait_for(mutex_, std::chrono::ceil<std::chrono::milliseconds>(first->first - now));
        continue;
      }
      Tracked* operation = first->second;
      due_.erase(first);
      // Set before unlocking, so that wait_idle does not take the emptied map for idleness while
      // the operation still runs.
      completing_ = true;
      // A completion may post another operation, which needs this mutex.
      lock.unlock();
      operation->complete_due();
      operation->release();
      lock.lock();
      completing_ = false;
      changed_.notify_all();
    }
  }

  SlimLock mutex_;
  SlimCondition changed_;
  std::multimap<Clock::time_point, Tracked*> due_;
  bool started_ = false;
  bool completing_ = false;
};

CompletionQueue& queue() {
  // Never destroyed: its thread runs until the process ends.
  static CompletionQueue* queue = new CompletionQueue;
  return *queue;
}

}  // namespace

void complete_later(Tracked& operation, std::chrono::milliseconds delay) {
  queue().post(operation, delay);
}

bool wait_until_idle(std::chrono::milliseconds limit) { return queue().wait_idle(limit); }

}  // namespace quorrel::scripted
