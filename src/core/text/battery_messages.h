#pragma once
// The texts of a device's several batteries and their charging, one record per language,
// beside the main message table.

#include <array>
#include <string_view>

#include "core/text/language.h"
#include "core/text/messages.h"

namespace quorrel {

struct BatteryMessages {
  std::string_view role_main;
  std::string_view role_left;
  std::string_view role_right;
  std::string_view role_front;
  std::string_view role_back;
  std::string_view role_internal;
  std::string_view role_external;
  std::string_view role_case;
  std::string_view role_numbered;      // {n}: a battery the device numbers, or one without a name
  std::string_view short_left;         // the tray's one-letter forms
  std::string_view short_right;
  std::string_view fully_charged;
  std::string_view plugged_in;
  std::string_view charging;
  std::string_view tray_charging;      // after the batteries in the tooltip and the menu
  std::string_view tray_full;
  std::string_view low_battery_named;  // {name}, {battery}, {level}
  std::string_view by_device;          // after a time the device estimated itself
  PluralText hours_to_full;            // {n}
};

const BatteryMessages& battery_messages_for(Language language);
// The texts of the language whose main record this is (English for a record of no language),
// so that code handed a Messages record speaks the same language.
const BatteryMessages& battery_messages_for(const Messages& messages);

// Every text of the record, in declaration order, each form of the plural text included.
std::array<std::string_view, 22> all_texts(const BatteryMessages& messages);

}  // namespace quorrel
