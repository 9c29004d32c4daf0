/*
 * Joins a process to its installation's update mutex and cancel event. The constructor waits for
 * either; afterwards end_process_on_cancel can hand the event to a thread-pool wait, which ends
 * the process without the owner having to poll.
 */
#include "win/update/update_guard.h"

#include <windows.h>

#include "win/update/object_names.h"

namespace quorrel::win {
namespace {

// No destructor runs here, so a held mutex is left abandoned, which the constructor of the next
// guard accepts.
void CALLBACK end_this_process(void*, BOOLEAN) { TerminateProcess(GetCurrentProcess(), 0); }

}  // namespace

UpdateGuard::UpdateGuard(const std::wstring& folder, std::chrono::milliseconds timeout) {
  const auto names = installation_object_names(folder);
  if (!names) return;
  // Manual reset, so one signal reaches every waiter and stays set. If the event already exists,
  // it is opened with its present state.
  cancel_.reset(CreateEventW(nullptr, TRUE, FALSE, names->cancel_event.c_str()));
  mutex_.reset(CreateMutexW(nullptr, FALSE, names->update_mutex.c_str()));
  if (!cancel_ || !mutex_) return;
  // The mutex comes first because the lowest signalled index is reported: with both signalled the
  // mutex is taken and later released, while held() is still false through cancelled().
  const HANDLE objects[] = {mutex_.get(), cancel_.get()};
  const DWORD waited =
      WaitForMultipleObjects(2, objects, FALSE, static_cast<DWORD>(timeout.count()));
  // A holder that died leaves the mutex abandoned, which still hands it over.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0;
}

UpdateGuard::~UpdateGuard() {
  if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
  // A mutex belongs to a thread, so the guard must be destroyed on the one that made it.
  if (held_) ReleaseMutex(mutex_.get());
}

bool UpdateGuard::cancelled() const {
  // A missing event or a failed wait counts as cancelled.
  return !cancel_ || WaitForSingleObject(cancel_.get(), 0) != WAIT_TIMEOUT;
}

bool UpdateGuard::end_process_on_cancel() {
  if (wait_ != nullptr) return true;
  if (!cancel_ || !RegisterWaitForSingleObject(&wait_, cancel_.get(), end_this_process, nullptr,
                                               INFINITE, WT_EXECUTEONLYONCE)) {
    wait_ = nullptr;
    return false;
  }
  return true;
}

}  // namespace quorrel::win
