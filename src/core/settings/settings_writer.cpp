#include "core/settings/settings_writer.h"

#include <system_error>
#include <utility>

namespace quorrel {

SettingsWriter::SettingsWriter(Write write) : write_(std::move(write)) {}

SettingsWriter::~SettingsWriter() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void SettingsWriter::save(const Settings& settings) {
  // The thread starts with the first save: a program that only sits in the tray never changes
  // a setting, and every thread costs it memory.
  if (!thread_.joinable() && !without_thread_) {
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      without_thread_ = true;  // saves are written by the caller instead
    }
  }
  if (without_thread_) {
    write_(settings);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    pending_ = settings;
  }
  changed_.notify_all();
}

void SettingsWriter::wait_until_written() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !writing_; });
}

void SettingsWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_ || stopping_; });
    if (!pending_) return;  // stopping, with everything written
    const Settings settings = *std::exchange(pending_, std::nullopt);
    writing_ = true;
    lock.unlock();
    write_(settings);
    lock.lock();
    writing_ = false;
    changed_.notify_all();
  }
}

}  // namespace quorrel
