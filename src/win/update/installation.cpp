/*
 * Finds the installation around an executable and reads, writes and clears the update files in its
 * packages folder. installation_of builds an Installation only when a valid record lies beside the
 * executable; the path helpers, readers and writers then work from its folder. InstallationLock is
 * a named mutex whose name is derived from the folder, so that holders take turns; the functions
 * here do not take it themselves.
 */
#include "win/update/installation.h"

#include <windows.h>

#include "core/base/system.h"
#include "core/update/release_feed.h"
#include "win/system/autostart.h"
#include "win/system/wide.h"
#include "win/update/object_names.h"

namespace quorrel::win {
namespace {

std::wstring child(const std::wstring& folder, const std::string& name) {
  return folder + L"\\" + to_wide(name);
}

std::wstring pending_path(const Installation& installation) {
  return child(packages_folder(installation), kPendingPackageName);
}

}  // namespace

// For C:\Q\q.exe the last separator is at index 4, so the folder is C:\Q, without a trailing
// separator, as child() expects. A bare file name, or a folder whose record is missing or does not
// parse, gives nothing.
std::optional<Installation> installation_of(const std::wstring& executable) {
  const std::size_t separator = executable.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return std::nullopt;
  Installation installation;
  installation.folder = executable.substr(0, separator);
  installation.executable = executable;
  const auto text = read_file(from_wide(child(installation.folder, kInstallationRecordName)));
  if (!text) return std::nullopt;
  auto record = parse_installation_record(*text);
  if (!record) return std::nullopt;
  installation.record = std::move(*record);
  return installation;
}

std::optional<Installation> current_installation() {
  const auto executable = executable_path();
  if (!executable) return std::nullopt;
  return installation_of(*executable);
}

std::wstring packages_folder(const Installation& installation) {
  return child(installation.folder, kPackagesFolderName);
}

std::wstring package_path(const Installation& installation, const Version& version) {
  return child(packages_folder(installation), setup_file_name(version));
}

std::optional<PendingPackage> read_pending_package(const Installation& installation) {
  const auto text = read_file(from_wide(pending_path(installation)));
  if (!text) return std::nullopt;
  return parse_pending_package(*text);
}

bool write_pending_package(const Installation& installation, const PendingPackage& package) {
  // The folder is created first, since it may not exist yet; if that fails, nothing is written.
  return create_directories(from_wide(packages_folder(installation))) &&
         write_file_atomically(from_wide(pending_path(installation)),
                               serialize_pending_package(package));
}

std::optional<DroppedRelease> read_dropped_release(const Installation& installation) {
  const auto text =
      read_file(from_wide(child(packages_folder(installation), kDroppedReleaseName)));
  if (!text) return std::nullopt;
  return parse_dropped_release(*text);
}

bool write_dropped_release(const Installation& installation, const DroppedRelease& release) {
  return create_directories(from_wide(packages_folder(installation))) &&
         write_file_atomically(
             from_wide(child(packages_folder(installation), kDroppedReleaseName)),
             serialize_dropped_release(release));
}

void discard_packages(const Installation& installation) {
  // The pending record goes first, so a stop midway leaves packages without a record, not a record
  // whose package is gone.
  DeleteFileW(pending_path(installation).c_str());
  const std::wstring folder = packages_folder(installation);
  WIN32_FIND_DATAW found;
  // Each long name is checked: a wildcard would also match other files through their 8.3
  // short names.
  const UniqueFind search = adopt_find(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (!search) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        is_package_file_name(from_wide(found.cFileName))) {
      DeleteFileW((folder + L"\\" + found.cFileName).c_str());
    }
  } while (FindNextFileW(search.get(), &found));
}

InstallationLock::InstallationLock(const std::wstring& folder, std::chrono::milliseconds timeout,
                                   HANDLE cancel) {
  const auto names = installation_object_names(folder);
  if (!names) return;
  mutex_.reset(CreateMutexW(nullptr, FALSE, names->installation_lock.c_str()));
  if (!mutex_) return;
  // The mutex comes first because the lowest signalled index is reported, so a free lock wins over
  // a cancel signalled at the same time. A null cancel is kept out of the wait by the count of 1.
  // A timeout or a cancel sets held_ to false.
  const HANDLE objects[] = {mutex_.get(), cancel};
  const DWORD waited = WaitForMultipleObjects(cancel != nullptr ? 2 : 1, objects, FALSE,
                                              static_cast<DWORD>(timeout.count()));
  // An updater that died while holding the lock leaves it abandoned, which still hands it over.
  held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED_0;
}

InstallationLock::~InstallationLock() {
  // Windows lets only the thread that took a mutex release it, so the lock must be destroyed on
  // the thread that made it.
  if (held_) ReleaseMutex(mutex_.get());
}

}  // namespace quorrel::win
