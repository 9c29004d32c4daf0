#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quorrel::win {

// The signed-in user of this process: the SID as its token holds it, and as text ("S-1-5-21-…").
// Nothing when the token cannot be read.
std::optional<std::vector<unsigned char>> current_user_sid();
std::optional<std::wstring> current_user_sid_text();

}  // namespace quorrel::win
