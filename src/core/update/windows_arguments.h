#pragma once
// Command lines for the processes the program starts itself.

#include <string>
#include <string_view>
#include <vector>

namespace quorrel {

// The argument written so that the system's command-line splitting gives it back unchanged:
// as it is when it needs no quoting, otherwise in quotation marks with backslashes doubled
// wherever they come before a quotation mark.
std::string quote_windows_argument(std::string_view argument);

// The arguments quoted and joined by single spaces.
std::string join_windows_arguments(const std::vector<std::string>& arguments);

}  // namespace quorrel
