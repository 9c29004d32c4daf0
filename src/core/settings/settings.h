#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/alerts/alert_settings.h"
#include "core/text/language.h"

namespace quorrel {

struct Settings {
  bool auto_update = true;
  std::uint64_t last_update_check = 0;
  std::optional<std::string> tray_device;
  std::uint8_t threshold = 20;
  std::optional<Language> language;
  // An icon for every device besides the main one. Not in settings.json: a file of its own.
  bool device_icons = false;
  // The status file for other programs. Not in settings.json either: sharing.json.
  bool share_levels = false;
  // Read the batteries of Apple earbuds from their broadcasts. Off unless the user turns it on;
  // in a file of its own too (core/settings/earbuds_option.h).
  bool earbud_broadcasts = false;
  // Not in settings.json either: alerts.json.
  AlertSettings alerts;

  friend bool operator==(const Settings&, const Settings&) = default;
};

// The record a settings text describes, or nothing when the text is not a valid settings file.
std::optional<Settings> parse_settings(std::string_view text);
// The file form: seven lines of pretty JSON, no final line break.
std::string serialize_settings(const Settings& settings);

// The option file's record: {"every_device": true|false}, read as strictly as the settings;
// nothing when the text is not valid.
std::optional<bool> parse_device_icons_option(std::string_view text);
std::string serialize_device_icons_option(bool on);

// Never fails: any problem with the file gives the all-defaults record, and the file is left as is.
Settings load_settings();
// Creates the data folder and replaces the file whole; failures are ignored. The option file is
// written only when it would read otherwise, so that a program that never turned it on never
// writes one. The same holds for the alerts file.
void save_settings(const Settings& settings);

}  // namespace quorrel
