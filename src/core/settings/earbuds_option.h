#pragma once
// The option to read earbuds' batteries from their broadcasts: {"read_broadcasts": true|false}
// in a file beside settings.json, which keeps its seven lines, so that an older version never
// sees it. Read as strictly as the settings.

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

std::optional<bool> parse_earbuds_option(std::string_view text);
std::string serialize_earbuds_option(bool on);

// Off when the file is missing or not valid.
bool load_earbuds_option();
// Written only when the file would read otherwise, so that a program that never turned the
// option on never writes one. Failures are ignored.
void save_earbuds_option(bool on);

}  // namespace quorrel
