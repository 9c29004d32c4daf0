#include "completion_queue.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "object.h"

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
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return due_.empty() && !completing_; });
  }

 private:
  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (due_.empty()) {
        changed_.wait(lock);
        continue;
      }
      const auto first = due_.begin();
      if (first->first > Clock::now()) {
        changed_.wait_until(lock, first->first);
        continue;
      }
      Tracked* operation = first->second;
      due_.erase(first);
      completing_ = true;
      lock.unlock();
      operation->complete_due();
      operation->release();
      lock.lock();
      completing_ = false;
      changed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable changed_;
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
