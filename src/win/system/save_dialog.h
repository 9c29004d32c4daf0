#pragma once
// The system's "Save as" dialog, for the files the user exports.

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace quorrel::win {

// The path the user chose, or nothing when they cancelled or the dialog could not open. Blocks
// until the dialog closes: not for the UI thread. `owner` is disabled meanwhile.
std::optional<std::string> ask_save_path(HWND owner, std::string_view type_name,
                                         std::string_view extension,
                                         std::string_view suggested_name);

}  // namespace quorrel::win
