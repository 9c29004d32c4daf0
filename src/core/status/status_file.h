#pragma once
// status.json in the data folder, for other programs: written by the monitor thread after each
// poll that changed the table while the option is on, deleted when it goes off.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

class StatusFile {
 public:
  struct Hooks {
    // The file's text for the table at that time.
    std::function<std::string(const std::vector<Device>&, std::uint64_t)> build;
    // Replaces the file whole; false when it was not replaced.
    std::function<bool(const std::string&)> write;
    // False when the file is still there.
    std::function<bool()> remove;
  };

  // The data folder's status.json, with the time left from the level log.
  StatusFile();
  explicit StatusFile(Hooks hooks);

  // After every poll, whether or not its scan succeeded: a write that a reader's open handle
  // refused is tried again at the next one, also when nothing changed, so that the file never
  // stays behind the table. Turning the option on writes at once; turning it off (or starting
  // with it off) deletes the file.
  void after_poll(const std::vector<Device>& table, std::uint64_t now, bool changed, bool share);

 private:
  Hooks hooks_;
  bool written_ = false;  // the file holds a table of this run
  bool behind_ = false;   // the last write failed
  bool gone_ = false;     // deleted, or never there, while the option is off
};

}  // namespace quorrel
