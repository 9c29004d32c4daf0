#pragma once
// A copy of a verified file that can be run by its path. A path is looked up again when a
// process starts; in a folder that others may write (an installation chosen with /D=), another
// user could swap the file between the check and the start. The copy is made from the verified
// handle, checked again against the verified digest, and lies in a new folder that only this
// user may open, so the file that starts is the file that was checked.

#include <optional>
#include <string>

#include "core/update/release_signature.h"
#include "win/system/handle.h"

namespace quorrel::win {

class PrivateCopy {
 public:
  // Copies `source` (an open file, read from its start) to `name` in a new folder in this
  // user's temporary folder. Nothing when anything fails or the bytes are not `digest`'s.
  static std::optional<PrivateCopy> make(HANDLE source, const std::wstring& name,
                                         const Sha256Digest& digest);
  // Removes the copy and its folder (once nothing runs it any more).
  ~PrivateCopy();
  PrivateCopy(PrivateCopy&& other) noexcept;
  PrivateCopy& operator=(PrivateCopy&&) = delete;
  PrivateCopy(const PrivateCopy&) = delete;

  const std::wstring& path() const { return path_; }

 private:
  PrivateCopy(std::wstring folder, std::wstring path, UniqueHandle file)
      : folder_(std::move(folder)), path_(std::move(path)), file_(std::move(file)) {}

  std::wstring folder_;
  std::wstring path_;
  UniqueHandle file_;  // open for reading only, so that the copy cannot change while it runs
};

// Removes this user's leftover private folders: those of updaters that were ended while their
// setup ran (a sign-out, a kill). Only folders named as the updater names them, whose process
// no longer runs, and in them only the setup copy; anything else stays.
void remove_leftover_private_copies();

}  // namespace quorrel::win
