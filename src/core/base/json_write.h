#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Appends the text as a JSON string: quotation mark and backslash escaped, \b \t \n \f \r for
// those controls, \u00xx (lower-case hex) for the other controls, everything else as itself.
void append_json_string(std::string& out, std::string_view text);

}  // namespace quorrel
