#pragma once

#include <string>
#include <string_view>

namespace quorrel {

// Full Unicode lower-casing of UTF-8 text: the unconditional mappings of the Unicode Character
// Database (including the ones that lengthen the text, such as U+0130) and the final-sigma rule.
// Invalid UTF-8 sequences become U+FFFD.
std::string to_lower_unicode(std::string_view text);

}  // namespace quorrel
