/*
 * Turns the user's device names into JSON text and back, and loads and saves them as a file.
 * Loading goes through the UTF-8 check and then the strict parser, and falls back to an empty
 * record when either refuses. Members other than "names" travel as JSON text from parsing to
 * writing, so a load followed by a save keeps them.
 */
#include "core/names/device_names.h"

#include "core/base/json_read.h"
#include "core/base/json_write.h"
#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {

std::optional<DeviceNames> parse_device_names(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  // The empty path asks about the top-level object; the "/names" check below covers the object
  // inside it. Repeats are refused because only one of two values could be kept.
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  DeviceNames names;
  for (const auto& [key, value] : document->value.items()) {
    if (key != "names") {
      // Kept for the version that wrote it; its own repeated keys are its business.
      names.unknown.emplace_back(key, value.dump());
      continue;
    }
    if (!value.is_object() || document->has_repeated_keys("/names")) return std::nullopt;
    for (const auto& [id, name] : value.items()) {
      auto text_name = json_string(name);
      if (!text_name || text_name->empty()) return std::nullopt;
      names.names.emplace(id, std::move(*text_name));
    }
  }
  return names;
}

std::string serialize_device_names(const DeviceNames& names) {
  std::string out = "{\n  \"names\": {";
  bool first = true;
  for (const auto& [id, name] : names.names) {
    out += first ? "\n    " : ",\n    ";
    first = false;
    append_json_string(out, id);
    out += ": ";
    append_json_string(out, name);
  }
  out += names.names.empty() ? "}" : "\n  }";
  for (const auto& [key, value] : names.unknown) {
    out += ",\n  ";
    append_json_string(out, key);
    out += ": ";
    // This is already JSON text from dump, so it goes out unescaped; append_json_string would turn
    // an object or number into a string.
    out += value;
  }
  out += "\n}";
  return out;
}

void set_device_name(DeviceNames& names, const std::string& id, std::string_view name) {
  const std::string_view trimmed = trim_unicode_whitespace(name);
  if (trimmed.empty()) {
    names.names.erase(id);
  } else {
    names.names.insert_or_assign(id, std::string(trimmed));
  }
}

DeviceNames load_device_names() {
  const std::optional<std::string> text = read_file(device_names_path());
  if (!text || !is_valid_utf8(*text)) return {};
  return parse_device_names(*text).value_or(DeviceNames{});
}

bool save_device_names(const DeviceNames& names) {
  create_directories(data_dir());
  return write_file_atomically(device_names_path(), serialize_device_names(names));
}

}  // namespace quorrel
