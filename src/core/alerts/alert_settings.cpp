/*
 * Reads and writes the alert settings as JSON and works out which levels apply to one device.
 * Parsing is strict: a wrong type, a repeated key or a charged point that is not offered rejects
 * the whole text instead of falling back to a default. Members it does not know are kept as JSON
 * text and written back after the known ones, so a load and save does not lose them. A device's
 * own choices take precedence over the global levels.
 */
#include "core/alerts/alert_settings.h"

#include <algorithm>

#include "core/base/json_read.h"
#include "core/base/json_write.h"

namespace quorrel {

// The device's values replace the global ones singly: a choice with only a threshold still uses
// the global critical level.
AlertLevels alert_levels_for(const AlertSettings& settings, std::uint8_t global_threshold,
                             const std::string& device_id) {
  AlertLevels levels;
  levels.threshold = global_threshold;
  std::uint8_t critical = settings.critical;
  if (const auto found = settings.devices.find(device_id); found != settings.devices.end()) {
    const DeviceAlertChoice& choice = found->second;
    levels.threshold = choice.threshold.value_or(global_threshold);
    critical = choice.critical.value_or(critical);
    levels.warn = choice.warn;
  }
  // Nothing lies below a threshold of 0, and subtracting 1 would wrap to 255 in the byte, so there
  // is no critical level at all.
  if (levels.threshold == 0) {
    levels.critical.reset();
  } else {
    // Holds the critical level under the threshold: critical 10 with threshold 20 stays 10, but
    // with threshold 5 it becomes 4.
    levels.critical = std::min<std::uint8_t>(critical, levels.threshold - 1);
  }
  return levels;
}

ChargedOption charged_option(const AlertSettings& settings) {
  return {settings.notify_charged, settings.charged_at.value_or(100)};
}

namespace {

std::optional<std::uint8_t> percent(const Json& value) {
  const auto number = json_unsigned(value, UINT8_MAX);
  if (!number) return std::nullopt;
  return static_cast<std::uint8_t>(*number);
}

std::optional<DeviceAlertChoice> parse_choice(const JsonDocument& document, const Json& value,
                                              const std::string& pointer) {
  // The pointer names this object's place in the document, which is where the repeated keys are
  // looked up.
  if (!value.is_object() || document.has_repeated_keys(pointer)) return std::nullopt;
  DeviceAlertChoice choice;
  for (const auto& [key, member] : value.items()) {
    if (key == "threshold" || key == "critical") {
      std::optional<std::uint8_t>& field = key == "threshold" ? choice.threshold : choice.critical;
      // Null means no choice of its own, the same as an absent member, and is what the writer puts
      // out for an empty one.
      if (member.is_null()) continue;
      field = percent(member);
      if (!field) return std::nullopt;
    } else if (key == "warn") {
      const auto flag = json_bool(member);
      if (!flag) return std::nullopt;
      choice.warn = *flag;
    } else {
      choice.unknown.emplace_back(key, member.dump());
    }
  }
  return choice;
}

void append_optional_percent(std::string& out, const std::optional<std::uint8_t>& value) {
  out += value ? std::to_string(*value) : "null";
}

// Each member begins with a comma, so at least one must already have been written to the same
// object.
void append_unknown(std::string& out, const UnknownMembers& unknown, std::string_view indent) {
  for (const auto& [key, value] : unknown) {
    out += ",\n";
    out += indent;
    append_json_string(out, key);
    // The value goes in as it is, being JSON text already; quoting it would turn it into a string.
    out += ": " + value;
  }
}

}  // namespace

std::optional<AlertSettings> parse_alert_settings(std::string_view text) {
  const std::optional<JsonDocument> document = parse_json_document(text);
  // The empty pointer stands for the root object.
  if (!document || !document->value.is_object() || document->has_repeated_keys("")) {
    return std::nullopt;
  }
  AlertSettings settings;
  for (const auto& [key, value] : document->value.items()) {
    if (key == "critical") {
      const auto level = percent(value);
      if (!level) return std::nullopt;
      settings.critical = *level;
    } else if (key == "notify_charged") {
      const auto flag = json_bool(value);
      if (!flag) return std::nullopt;
      settings.notify_charged = *flag;
    } else if (key == "charged_at") {
      if (value.is_null()) continue;
      const auto level = percent(value);
      // A charged point of 100 is expressed by null or by leaving the member out; the number 100
      // itself is refused.
      if (!level || (*level != 80 && *level != 90)) return std::nullopt;
      settings.charged_at = *level;
    } else if (key == "devices") {
      const std::string pointer = json_pointer_child("", std::string_view("devices"));
      if (!value.is_object() || document->has_repeated_keys(pointer)) return std::nullopt;
      for (const auto& [id, member] : value.items()) {
        // One bad device entry rejects all the settings, not just that device.
        auto choice = parse_choice(*document, member, json_pointer_child(pointer, std::string_view(id)));
        if (!choice) return std::nullopt;
        settings.devices.emplace(id, std::move(*choice));
      }
    } else {
      settings.unknown.emplace_back(key, value.dump());
    }
  }
  return settings;
}

std::string serialize_alert_settings(const AlertSettings& settings) {
  std::string out = "{\n  \"critical\": " + std::to_string(settings.critical);
  out += ",\n  \"notify_charged\": ";
  out += settings.notify_charged ? "true" : "false";
  out += ",\n  \"charged_at\": ";
  append_optional_percent(out, settings.charged_at);
  out += ",\n  \"devices\": {";
  bool first = true;
  for (const auto& [id, choice] : settings.devices) {
    // Skipped before `first` is touched, so the comma logic counts only the devices really
    // written.
    if (choice.is_default()) continue;
    out += first ? "\n    " : ",\n    ";
    first = false;
    append_json_string(out, id);
    out += ": {\n      \"threshold\": ";
    append_optional_percent(out, choice.threshold);
    out += ",\n      \"critical\": ";
    append_optional_percent(out, choice.critical);
    out += ",\n      \"warn\": ";
    out += choice.warn ? "true" : "false";
    append_unknown(out, choice.unknown, "      ");
    out += "\n    }";
  }
  // With no device written the braces close on the same line as {}; otherwise the closing one gets
  // its own line.
  out += first ? "}" : "\n  }";
  append_unknown(out, settings.unknown, "  ");
  out += "\n}";
  return out;
}

}  // namespace quorrel
