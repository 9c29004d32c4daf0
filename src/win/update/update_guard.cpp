#include "win/update/update_guard.h"

#include <windows.h>

#include <vector>

namespace quorrel::win {
namespace {

void CALLBACK end_this_process(void*, BOOLEAN) { TerminateProcess(GetCurrentProcess(), 0); }

}  // namespace

std::optional<std::wstring> installation_object_key(const std::wstring& folder) {
  const DWORD size = GetLongPathNameW(folder.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::vector<wchar_t> buffer(size + 1);
  const DWORD length = GetLongPathNameW(folder.c_str(), buffer.data(), size + 1);
  if (length == 0 || length > size) return std::nullopt;
  CharLowerW(buffer.data());
  std::wstring key(buffer.data(), length);
  for (wchar_t& c : key) {
    if (c == L'\\') c = L'/';
  }
  while (!key.empty() && key.back() == L'/') key.pop_back();
  if (key.empty()) return std::nullopt;
  return key;
}

UpdateGuard::UpdateGuard(const std::wstring& folder, std::chrono::milliseconds timeout) {
  const auto key = installation_object_key(folder);
  if (!key) return;
  cancel_.reset(CreateEventW(nullptr, TRUE, FALSE, (L"Local\\Quorrel.Cancel." + *key).c_str()));
  mutex_.reset(CreateMutexW(nullptr, FALSE, (L"Local\\Quorrel.Update." + *key).c_str()));
  if (!cancel_ || !mutex_) return;
  const HANDLE objects[] = {mutex_.get(), cancel_.get()};
  const DWORD waited =
      WaitForMultipleObjects(2, objects, FALSE, static_cast<DWORD>(timeout.count()));
  // A holder that died leaves the mutex abandoned, which still hands it over.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0;
}

UpdateGuard::~UpdateGuard() {
  if (wait_ != nullptr) UnregisterWaitEx(wait_, INVALID_HANDLE_VALUE);
  if (held_) ReleaseMutex(mutex_.get());
}

bool UpdateGuard::cancelled() const {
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
