#pragma once
// Locks that never make an event or semaphore: a lock the C++ library makes one for on first
// contention would add a handle to the process at a random moment of a test that counts them.

#include <windows.h>

#include <chrono>

namespace quorrel::scripted {

class SlimLock {
 public:
  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }
  SRWLOCK* native() { return &lock_; }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};

class SlimCondition {
 public:
  // Waits, with the lock held, until woken or the time is up.
  void wait_for(SlimLock& lock, std::chrono::milliseconds limit) {
    SleepConditionVariableSRW(&condition_, lock.native(), static_cast<DWORD>(limit.count()), 0);
  }
  void wait(SlimLock& lock) { SleepConditionVariableSRW(&condition_, lock.native(), INFINITE, 0); }
  void notify_all() { WakeAllConditionVariable(&condition_); }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

}  // namespace quorrel::scripted
