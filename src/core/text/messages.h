#pragma once
// Every text the program shows, one constant record per language.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/language.h"

namespace quorrel {

// A text that depends on a count, one form per plural category of the language's grammar. A
// language writes only the forms that differ from `other`; an empty form falls back to it.
struct PluralText {
  std::string_view one = {};
  std::string_view few = {};
  std::string_view many = {};
  std::string_view other = {};
};

struct Messages {
  std::string_view devices_heading;
  std::string_view refresh;
  std::string_view scanning;
  std::string_view no_devices;
  std::string_view kind_headphones;
  std::string_view kind_mouse;
  std::string_view kind_keyboard;
  std::string_view kind_gamepad;
  std::string_view kind_other;
  std::string_view state_connected;
  std::string_view off_or_out_of_range;
  std::string_view last_seen_level;     // {level}, {when}
  std::string_view no_level_yet;
  std::string_view no_battery_report;
  std::string_view battery_read_failed;
  std::string_view just_now;
  std::string_view minutes_ago;         // {n}
  std::string_view hours_ago;           // {n}
  std::string_view days_ago;            // {n}
  std::string_view tray_icon;
  std::string_view low_battery;
  std::string_view low_battery_detail;  // {name}, {level}
  std::string_view warn_threshold;
  std::string_view start_with_windows;
  std::string_view device_icons_label;
  std::string_view device_icons_hint;
  std::string_view auto_update_label;
  std::string_view auto_update_hint;
  std::string_view language_label;
  std::string_view tray_open;
  std::string_view tray_quit;
  std::string_view tray_no_devices;
  std::string_view tray_off;
  PluralText hours_left;                // {n}
  PluralText days_left;                 // {n}
};

const Messages& messages_for(Language language);

// Every text of the record, in declaration order, each form of a plural text included.
std::array<std::string_view, 41> all_texts(const Messages& messages);

// The language for a Windows locale name such as "de-DE" or "zh-Hant-TW"; English when the
// name is empty or not one of ours.
Language language_for_locale(std::string_view locale_name);

// Replaces every "{key}" of the template with its value in one pass, so inserted values are
// never read as placeholders; the first pair of a key wins, and a "{key}" with no pair stays.
std::string fill_placeholders(std::string_view text,
                              const std::vector<std::pair<std::string_view, std::string>>& pairs);

enum class PluralCategory : std::uint8_t { one, few, many, other };

// The plural category of a whole count in the language.
PluralCategory plural_category(Language language, std::uint64_t n);

// The form of the text for the count, with "{n}" filled in.
std::string fill_plural(const PluralText& text, Language language, std::uint64_t n);

// "just now", "{n} min ago", ... for the seconds elapsed since a device was last seen.
std::string relative_time(const Messages& messages, std::uint64_t elapsed_seconds);

}  // namespace quorrel
