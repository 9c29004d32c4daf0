#pragma once
// The names of the named objects that tie one installation's update processes, updater, setup
// and uninstaller together. The setup script builds the same names (installer/object_names.nsh),
// so this form must not change.
//
// Each name ends in the same key: the first 16 bytes, in lower-case hexadecimal, of the SHA-256
// of the folder's long path (lower-cased, "/" for "\", no trailing separator) in UTF-16LE. A
// fixed length keeps every name within the system's limit, however long the folder's path.

#include <optional>
#include <string>

namespace quorrel::win {

struct InstallationObjectNames {
  // Held by the update process and the updater while they work, and by the setup and the
  // uninstaller, so that no two of them change the folder at once.
  std::wstring update_mutex;
  // Set by the uninstaller to ask the update processes to stop; reset by the next setup.
  std::wstring cancel_event;
  // Held while the packages folder changes or a package is applied.
  std::wstring installation_lock;

  friend bool operator==(const InstallationObjectNames&, const InstallationObjectNames&) = default;
};

// Nothing when the folder's long path or the digest is unavailable.
std::optional<InstallationObjectNames> installation_object_names(const std::wstring& folder);

}  // namespace quorrel::win
