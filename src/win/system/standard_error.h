#pragma once

#include <string_view>

namespace quorrel::win {

// Writes the text and a line break to standard error, when the process has one (a GUI program
// usually has none; a parent that redirected it gets the text).
void write_standard_error(std::string_view text);

}  // namespace quorrel::win
