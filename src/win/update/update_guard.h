#pragma once
// The named objects that tie the windowless update processes of one installation to its
// uninstaller. The update process and the updater each hold the installation's update mutex
// for as long as they work; the uninstaller sets the installation's cancel event, then takes
// the mutex, so that nothing of the update framework runs on in a folder being removed.
//
// Their names are made in one place (object_names.h), which the setup script mirrors.

#include <chrono>
#include <optional>
#include <string>

#include "win/system/handle.h"

namespace quorrel::win {

class UpdateGuard {
 public:
  // Takes the installation's update mutex, waiting up to `timeout`.
  UpdateGuard(const std::wstring& folder, std::chrono::milliseconds timeout);
  ~UpdateGuard();
  UpdateGuard(const UpdateGuard&) = delete;
  UpdateGuard& operator=(const UpdateGuard&) = delete;

  // The mutex is this process's and no uninstaller has asked the installation's update
  // processes to stop.
  bool held() const { return held_ && !cancelled(); }
  bool cancelled() const;
  // Signalled once the uninstaller asks the update processes to stop.
  HANDLE cancel_event() const { return cancel_.get(); }

  // From now on the process ends at once, with status 0, when the cancel event is set: for
  // the update process, whose work (fetches the system cannot interrupt) may be dropped at any
  // point and is redone another day.
  // False when that could not be arranged.
  bool end_process_on_cancel();

 private:
  UniqueHandle mutex_;
  UniqueHandle cancel_;
  HANDLE wait_ = nullptr;
  bool held_ = false;
};

}  // namespace quorrel::win
