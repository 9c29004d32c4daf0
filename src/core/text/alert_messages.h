#pragma once
// The texts of the alerts and their settings, one constant record per language, apart from
// Messages so that they can grow on their own.

#include <array>
#include <string_view>

#include "core/text/language.h"

namespace quorrel {

struct AlertMessages {
  std::string_view critical_battery;
  std::string_view critical_detail;   // {name}, {level}
  std::string_view charged_title;
  std::string_view charged_detail;    // {name}, {level}
  std::string_view critical_label;    // beside the threshold: "Critical at"
  std::string_view notify_charged;
  std::string_view charged_at;        // before the choice of full, 90 % and 80 %
  std::string_view charged_full;
  std::string_view menu_own_threshold;
  std::string_view menu_own_critical;
  std::string_view menu_dont_warn;
  std::string_view held_banner;       // Windows holds notifications back
  std::string_view held_banner_action;
  std::string_view held_tooltip;
  // A device's battery in an alert's line, for the alerts other than "Low battery", whose line
  // with the battery's name is the battery texts' own.
  std::string_view battery_of_device;  // {name}, {battery}
};

const AlertMessages& alert_messages_for(Language language);

// Every text of the record, in declaration order.
std::array<std::string_view, 15> all_alert_texts(const AlertMessages& messages);

}  // namespace quorrel
