#pragma once

#include <string>

namespace quorrel {

// %LOCALAPPDATA%\Quorrel, or .\Quorrel when LOCALAPPDATA is unset or not valid Unicode.
// Not created here: the writers create it.
std::string data_dir();
std::string settings_path();
std::string devices_path();
std::string levels_path();

std::string join_path(const std::string& folder, const std::string& name);

}  // namespace quorrel
