#pragma once
// Saves the window's settings on a thread of its own, so that a control never waits for the disk
// (each save is flushed to it). Saves that come faster than the disk takes them are merged: the
// latest record is what gets written.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/settings/settings.h"

namespace quorrel {

class SettingsWriter {
 public:
  using Write = std::function<void(const Settings&)>;

  explicit SettingsWriter(Write write = save_settings);
  // Writes what is still pending, then ends the thread.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Returns at once. Without a thread of its own (the system refused one) it writes right here.
  // Called from one thread only.
  void save(const Settings& settings);
  // Returns once everything handed to save has been written.
  void wait_until_written();

 private:
  void run();

  Write write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Settings> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  bool without_thread_ = false;  // the system refused one
  std::thread thread_;
};

}  // namespace quorrel
