/*
 * Keeps a status file on disk in step with the device table. After each poll it decides whether to
 * write, skip or delete, from flags that record how the last write or removal ended.
 */
#include "core/status/status_file.h"

#include <utility>

#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/status/status_json.h"
#include "core/status/status_sources.h"

namespace quorrel {

StatusFile::StatusFile()
    : StatusFile(Hooks{
          .build =
              [](const std::vector<Device>& table, std::uint64_t now) {
                return status_json(status_report_with_log(table, now));
              },
          .write =
              [](const std::string& text) {
                create_directories(data_dir());
                return write_file_atomically(status_path(), text);
              },
          .remove = [] { return remove_file(status_path()); },
      }) {}

StatusFile::StatusFile(Hooks hooks) : hooks_(std::move(hooks)) {}

void StatusFile::after_poll(const std::vector<Device>& table, std::uint64_t now, bool changed,
                            bool share) {
  // A removal that fails leaves gone_ false and is tried again at the next poll. Once one
  // succeeds, polls with sharing off no longer touch the disk.
  if (!share) {
    // A file left by a run that ended before it could delete it goes too.
    if (written_ || !gone_) gone_ = hooks_.remove();
    written_ = false;
    behind_ = false;
    return;
  }
  gone_ = false;
  if (!changed && written_ && !behind_) return;
  behind_ = !hooks_.write(hooks_.build(table, now));
  // A failed write leaves written_ as it was; behind_ alone then gets the next poll past the early
  // return.
  written_ = written_ || !behind_;
}

}  // namespace quorrel
