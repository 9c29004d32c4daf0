#pragma once
// The option "Share battery levels with other programs", in sharing.json beside settings.json
// (whose seven lines stay as they are): {"share_levels": true|false}, off when the file is
// missing or invalid. Unknown keys are tolerated on reading.

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

std::optional<bool> parse_sharing_option(std::string_view text);
std::string serialize_sharing_option(bool on);

bool load_sharing_option();
// Writes the file only when it would read otherwise, so that a program on which the option was
// never turned on never writes one. False when the file is not as asked afterwards.
bool save_sharing_option(bool on);

}  // namespace quorrel
