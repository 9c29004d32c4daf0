#include "core/settings/sharing_option.h"

#include "core/base/json_read.h"
#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {

std::optional<bool> parse_sharing_option(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  bool on = false;
  for (const auto& [key, value] : document->value.items()) {
    if (key != "share_levels") continue;
    const auto flag = json_bool(value);
    if (!flag) return std::nullopt;
    on = *flag;
  }
  return on;
}

std::string serialize_sharing_option(bool on) {
  return std::string("{\n  \"share_levels\": ") + (on ? "true" : "false") + "\n}";
}

bool load_sharing_option() {
  const std::optional<std::string> text = read_file(sharing_path());
  if (!text || !is_valid_utf8(*text)) return false;
  return parse_sharing_option(*text).value_or(false);
}

bool save_sharing_option(bool on) {
  if (load_sharing_option() == on) return true;
  create_directories(data_dir());
  return write_file_atomically(sharing_path(), serialize_sharing_option(on));
}

}  // namespace quorrel
