#pragma once
// A copy of the program installed by the setup: its folder, the record the setup wrote there,
// and its packages folder, where a downloaded setup waits with its note until it is applied.

#include <chrono>
#include <optional>
#include <string>

#include "core/update/installation_record.h"
#include "win/system/handle.h"

namespace quorrel::win {

struct Installation {
  std::wstring folder;
  std::wstring executable;
  InstallationRecord record;
};

// The installation the executable belongs to: nothing when no valid record lies beside it.
std::optional<Installation> installation_of(const std::wstring& executable);
std::optional<Installation> current_installation();

std::wstring packages_folder(const Installation& installation);
std::wstring package_path(const Installation& installation, const Version& version);

std::optional<PendingPackage> read_pending_package(const Installation& installation);
bool write_pending_package(const Installation& installation, const PendingPackage& package);
// The release given up on, kept apart from the packages so that discarding them keeps it.
std::optional<DroppedRelease> read_dropped_release(const Installation& installation);
bool write_dropped_release(const Installation& installation, const DroppedRelease& release);

// Removes the note first, so that an interrupted removal never leaves a note without its file,
// then every setup file in the packages folder, finished or not.
void discard_packages(const Installation& installation);

// Held while the packages folder changes or a package is applied, so that a download, the
// start-up hook and the updater never work on the same package at once. One per installation
// folder: another installation's long setup never holds this one up.
class InstallationLock {
 public:
  // Waits up to `timeout`, or until `cancel` (when given) is signalled; `held` says whether it
  // was taken.
  InstallationLock(const std::wstring& folder, std::chrono::milliseconds timeout,
                   HANDLE cancel = nullptr);
  ~InstallationLock();
  InstallationLock(const InstallationLock&) = delete;
  InstallationLock& operator=(const InstallationLock&) = delete;

  bool held() const { return held_; }

 private:
  UniqueHandle mutex_;
  bool held_ = false;
};

}  // namespace quorrel::win
