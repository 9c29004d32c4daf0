#pragma once
// A file beside settings.json holding one on/off choice, {"KEY": true|false}, so that settings.json
// keeps its seven lines and an older version never sees the choice. Read as strictly as the
// settings; unknown keys are tolerated.

#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

std::optional<bool> parse_switch_file(std::string_view text, std::string_view key);
std::string serialize_switch_file(std::string_view key, bool on);

// Off when the file is missing or not valid.
bool load_switch_file(const std::string& path, std::string_view key);
// Writes the file only when it would read otherwise, so that a program on which the choice was
// never turned on never writes one. False when the file is not as asked afterwards.
bool save_switch_file(const std::string& path, std::string_view key, bool on);

}  // namespace quorrel
