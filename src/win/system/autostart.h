#pragma once
// "Start with Windows": one string value in the current user's Run key. Its presence is the
// setting; nothing else remembers it.

#include <optional>
#include <string>

namespace quorrel::win {

// True when a string value named "Quorrel" exists in the Run key (another type counts as off).
bool read_autostart();
// Writes "\"<this exe>\" --tray" as REG_SZ, or removes the value; failures are ignored.
void set_autostart(bool enabled);

// The full path of the running executable, or nothing when the OS does not give it.
std::optional<std::wstring> executable_path();

}  // namespace quorrel::win
