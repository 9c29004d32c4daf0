/*
 * Turns alerts into notification texts. alert_text fills one alert's templates, first working the
 * battery's label into the name when the alert names a battery. alert_balloon runs it over a whole
 * list and merges the results: lines in list order, title by gravity, so the title need not belong
 * to the first line.
 */
#include "core/views/balloon_text.h"

#include "core/text/battery_messages.h"
#include "core/views/battery_view.h"

namespace quorrel {

std::optional<AlertText> alert_text(const Alert& alert, const Messages& messages,
                                    const AlertMessages& alert_messages) {
  std::string name = alert.name;
  std::string battery_name;
  if (alert.names_battery) {
    Battery battery;
    battery.role = alert.role;
    battery.ordinal = alert.ordinal;
    // A battery without a name was given its place as its ordinal.
    if (battery.role == BatteryRole::none) battery.role = BatteryRole::ordinal;
    // The role is never none by now, so the index 0 and count 1 do not affect the label.
    battery_name = battery_label(battery, 0, 1, battery_messages_for(messages));
    name = fill_placeholders(alert_messages.battery_of_device,
                             {{"name", alert.name}, {"battery", battery_name}});
  }
  const std::vector<std::pair<std::string_view, std::string>> values = {
      {"name", name}, {"level", std::to_string(alert.level)}};
  switch (alert.kind) {
    case AlertKind::low:
      // The low text has a template of its own for a named battery, with device and battery as
      // separate values; the critical and charged ones get both merged in `name`.
      if (alert.names_battery) {
        return AlertText{std::string(messages.low_battery),
                         fill_placeholders(battery_messages_for(messages).low_battery_named,
                                           {{"name", alert.name},
                                            {"battery", battery_name},
                                            {"level", std::to_string(alert.level)}})};
      }
      return AlertText{std::string(messages.low_battery),
                       fill_placeholders(messages.low_battery_detail, values)};
    case AlertKind::critical:
      return AlertText{std::string(alert_messages.critical_battery),
                       fill_placeholders(alert_messages.critical_detail, values)};
    case AlertKind::charged:
      return AlertText{std::string(alert_messages.charged_title),
                       fill_placeholders(alert_messages.charged_detail, values)};
    case AlertKind::withdrawn:
      break;
  }
  return std::nullopt;
}

std::optional<AlertText> alert_balloon(const std::vector<Alert>& alerts, const Messages& messages,
                                       const AlertMessages& alert_messages) {
  // The kinds from the gravest down.
  constexpr AlertKind kGravity[] = {AlertKind::critical, AlertKind::low, AlertKind::charged};
  std::optional<AlertText> balloon;
  // One past the last index of kGravity, so the first alert shown finds its kind and sets the
  // title.
  int gravest = 3;
  for (const Alert& alert : alerts) {
    const std::optional<AlertText> text = alert_text(alert, messages, alert_messages);
    if (!text) continue;
    if (!balloon) {
      balloon = AlertText{};
    } else {
      balloon->body += '\n';
    }
    balloon->body += text->body;
    // Only kinds graver than the present one are tried, so an equal one keeps the earlier title.
    // For charged, then critical, `gravest` goes 3, 2, 0 and the critical title wins.
    for (int i = 0; i < gravest; ++i) {
      if (kGravity[i] == alert.kind) {
        gravest = i;
        balloon->title = text->title;
      }
    }
  }
  return balloon;
}

}  // namespace quorrel
