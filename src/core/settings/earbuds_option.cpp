#include "core/settings/earbuds_option.h"

#include "core/base/json_read.h"
#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {

std::optional<bool> parse_earbuds_option(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  bool on = false;
  for (const auto& [key, value] : document->value.items()) {
    if (key != "read_broadcasts") continue;
    const auto flag = json_bool(value);
    if (!flag) return std::nullopt;
    on = *flag;
  }
  return on;
}

std::string serialize_earbuds_option(bool on) {
  return std::string("{\n  \"read_broadcasts\": ") + (on ? "true" : "false") + "\n}";
}

bool load_earbuds_option() {
  const std::optional<std::string> text = read_file(earbuds_option_path());
  if (!text || !is_valid_utf8(*text)) return false;
  return parse_earbuds_option(*text).value_or(false);
}

void save_earbuds_option(bool on) {
  if (load_earbuds_option() == on) return;
  create_directories(data_dir());
  write_file_atomically(earbuds_option_path(), serialize_earbuds_option(on));
}

}  // namespace quorrel
