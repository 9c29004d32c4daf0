/*
 * Reads and writes a file that holds one on/off choice under a key the caller names. Saving first
 * loads the current state and writes only on a difference, and loading treats an unreadable or
 * invalid file as off.
 */
#include "core/settings/switch_file.h"

#include "core/base/json_read.h"
#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {

std::optional<bool> parse_switch_file(std::string_view text, std::string_view key) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  bool on = false;
  for (const auto& [name, value] : document->value.items()) {
    // Other keys are passed over whatever their values, and if the key itself is absent the result
    // is off, not a failure.
    if (name != key) continue;
    const auto flag = json_bool(value);
    if (!flag) return std::nullopt;
    on = *flag;
  }
  return on;
}

std::string serialize_switch_file(std::string_view key, bool on) {
  return "{\n  \"" + std::string(key) + "\": " + (on ? "true" : "false") + "\n}";
}

bool load_switch_file(const std::string& path, std::string_view key) {
  const std::optional<std::string> text = read_file(path);
  if (!text || !is_valid_utf8(*text)) return false;
  return parse_switch_file(*text, key).value_or(false);
}

bool save_switch_file(const std::string& path, std::string_view key, bool on) {
  // A missing file loads as off, so saving off then succeeds without creating one.
  if (load_switch_file(path, key) == on) return true;
  create_directories(data_dir());
  return write_file_atomically(path, serialize_switch_file(key, on));
}

}  // namespace quorrel
