/*
 * Reads and writes the settings record, which is spread over several files. parse_settings and
 * serialize_settings handle the main file, while the icons, sharing, earbuds and alerts options
 * each have their own. load_settings gathers them into one record, with defaults for a part that
 * cannot be read, and save_settings splits the record up again.
 */
#include "core/settings/settings.h"

#include "core/base/json_read.h"
#include "core/base/json_write.h"
#include "core/base/system.h"
#include "core/settings/earbuds_option.h"
#include "core/settings/paths.h"
#include "core/settings/sharing_option.h"
#include "core/text/text.h"

namespace quorrel {

std::optional<Settings> parse_settings(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  // Starts from the defaults, so a key absent from the text keeps its default. Unknown keys match
  // no branch and are ignored, but one known key with a wrong value rejects the whole text.
  Settings settings;
  for (const auto& [key, value] : document->value.items()) {
    if (key == "auto_update") {
      const auto flag = json_bool(value);
      if (!flag) return std::nullopt;
      settings.auto_update = *flag;
    } else if (key == "last_update_check") {
      const auto seconds = json_unsigned(value, UINT64_MAX);
      if (!seconds) return std::nullopt;
      settings.last_update_check = *seconds;
    } else if (key == "tray_device") {
      // null is how serialize_settings writes an unset choice, so it leaves the field empty rather
      // than failing.
      if (value.is_null()) continue;
      auto id = json_string(value);
      if (!id) return std::nullopt;
      settings.tray_device = std::move(*id);
    } else if (key == "threshold") {
      // The limit of 255 keeps the cast below from losing bits. No narrower range is applied here,
      // so 200 is kept as it stands.
      const auto percent = json_unsigned(value, UINT8_MAX);
      if (!percent) return std::nullopt;
      settings.threshold = static_cast<std::uint8_t>(*percent);
    } else if (key == "language") {
      if (value.is_null()) continue;
      const auto code = json_string(value);
      const auto language = code ? parse_language_code(*code) : std::nullopt;
      if (!language) return std::nullopt;
      settings.language = *language;
    }
  }
  return settings;
}

std::string serialize_settings(const Settings& settings) {
  std::string out = "{\n  \"auto_update\": ";
  out += settings.auto_update ? "true" : "false";
  out += ",\n  \"last_update_check\": " + std::to_string(settings.last_update_check);
  out += ",\n  \"tray_device\": ";
  if (settings.tray_device) {
    append_json_string(out, *settings.tray_device);
  } else {
    out += "null";
  }
  // The one-byte threshold is promoted to int here, so 20 comes out as the digits 20 and not as a
  // character.
  out += ",\n  \"threshold\": " + std::to_string(settings.threshold);
  out += ",\n  \"language\": ";
  if (settings.language) {
    append_json_string(out, language_code(*settings.language));
  } else {
    out += "null";
  }
  out += "\n}";
  return out;
}

std::optional<bool> parse_device_icons_option(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  // An object without the key is valid and means off; nothing is returned only for a malformed
  // text or a value that is not a boolean.
  bool on = false;
  for (const auto& [key, value] : document->value.items()) {
    if (key != "every_device") continue;
    const auto flag = json_bool(value);
    if (!flag) return std::nullopt;
    on = *flag;
  }
  return on;
}

std::string serialize_device_icons_option(bool on) {
  return std::string("{\n  \"every_device\": ") + (on ? "true" : "false") + "\n}";
}

namespace {

bool load_device_icons_option() {
  const std::optional<std::string> text = read_file(device_icons_path());
  if (!text || !is_valid_utf8(*text)) return false;
  return parse_device_icons_option(*text).value_or(false);
}

AlertSettings load_alert_settings() {
  const std::optional<std::string> text = read_file(alerts_path());
  if (!text || !is_valid_utf8(*text)) return {};
  return parse_alert_settings(*text).value_or(AlertSettings{});
}

}  // namespace

Settings load_settings() {
  Settings settings;
  const std::optional<std::string> text = read_file(settings_path());
  if (text && is_valid_utf8(*text)) settings = parse_settings(*text).value_or(Settings{});
  // These four come after the main record because the assignment above replaces all of it, and
  // would reset them to their defaults.
  settings.device_icons = load_device_icons_option();
  settings.share_levels = load_sharing_option();
  settings.earbud_broadcasts = load_earbuds_option();
  settings.alerts = load_alert_settings();
  return settings;
}

void save_settings(const Settings& settings) {
  // The folder has to exist before the first write below, since on a first run nothing else may
  // have created it.
  create_directories(data_dir());
  write_file_atomically(settings_path(), serialize_settings(settings));
  if (load_device_icons_option() != settings.device_icons) {
    write_file_atomically(device_icons_path(), serialize_device_icons_option(settings.device_icons));
  }
  save_sharing_option(settings.share_levels);
  save_earbuds_option(settings.earbud_broadcasts);
  // Compares with what a load would give now: with no alerts file and default alerts the two are
  // equal, and nothing is written.
  if (load_alert_settings() != settings.alerts) {
    write_file_atomically(alerts_path(), serialize_alert_settings(settings.alerts));
  }
}

}  // namespace quorrel
