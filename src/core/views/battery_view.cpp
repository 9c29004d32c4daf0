/*
 * Works out what a device's batteries say on the card, in the tray and aloud, and when charging
 * will end. battery_chips is the base: it returns either no chips or one per battery in the same
 * order. tray_batteries_status reads those chips side by side with the batteries, while
 * spoken_batteries needs the chips alone. charge_time stands apart: it prefers the device's own
 * estimate and falls back on estimate_full_time, which fits a line to logged levels.
 */
#include "core/views/battery_view.h"

#include <algorithm>
#include <cmath>

#include "core/history/level_line.h"
#include "core/text/broadcast_messages.h"

namespace quorrel {
namespace {

constexpr std::string_view kJoiner = " \u00B7 ";

// Whether a lone battery has something to show beyond the headline level.
// Whether a lone battery's chip would show more than the headline: the charging mark, or the
// note that it is full or plugged in. A discharging one shows neither.
bool says_more(const Battery& battery) {
  const ChargeState charge = shown_charge(battery);
  return charge == ChargeState::charging || charge == ChargeState::full ||
         (charge == ChargeState::unknown && has_external_power(battery));
}

// The two roles without a fixed word give an empty text; battery_label deals with them before it
// calls this.
std::string_view role_text(BatteryRole role, const BatteryMessages& m) {
  switch (role) {
    case BatteryRole::main:
      return m.role_main;
    case BatteryRole::left:
      return m.role_left;
    case BatteryRole::right:
      return m.role_right;
    case BatteryRole::front:
      return m.role_front;
    case BatteryRole::back:
      return m.role_back;
    case BatteryRole::internal:
      return m.role_internal;
    case BatteryRole::external:
      return m.role_external;
    case BatteryRole::case_:
      return m.role_case;
    case BatteryRole::none:
    case BatteryRole::ordinal:
      break;
  }
  return {};
}

std::string numbered(std::uint64_t n, const BatteryMessages& m) {
  return fill_placeholders(m.role_numbered, {{"n", std::to_string(n)}});
}

}  // namespace

std::string battery_label(const Battery& battery, std::size_t index, std::size_t count,
                          const BatteryMessages& messages) {
  if (battery.role == BatteryRole::ordinal) return numbered(battery.ordinal, messages);
  if (battery.role == BatteryRole::none) {
    // Indexes count from 0 but labels from 1: the second of two unnamed batteries, index 1, is
    // numbered 2.
    return count > 1 ? numbered(index + 1, messages) : std::string();
  }
  return std::string(role_text(battery.role, messages));
}

std::vector<BatteryChip> battery_chips(const Device& device, const BatteryMessages& messages,
                                       std::uint8_t threshold) {
  std::vector<BatteryChip> chips;
  const std::vector<Battery>& batteries = device.batteries;
  if (!device.connected || batteries.empty()) return chips;
  if (batteries.size() == 1 && !says_more(batteries[0])) return chips;
  // No battery may be skipped from here on, since tray_batteries_status pairs chips and batteries
  // by index.
  for (std::size_t i = 0; i < batteries.size(); ++i) {
    const Battery& battery = batteries[i];
    BatteryChip chip;
    chip.label = battery_label(battery, i, batteries.size(), messages);
    if (battery.state.has_level()) {
      chip.level = battery.state.level;
      // Charging takes the danger tone away: with threshold 20, a level of 20 is danger on a
      // battery that is not charging and plain text on one that is.
      chip.tone = is_low(battery.state.level, threshold) && !is_charging(battery) ? Tone::danger
                                                                                   : Tone::text;
    }
    const ChargeState charge = shown_charge(battery);
    chip.charging = charge == ChargeState::charging;
    if (charge == ChargeState::full) {
      chip.note = messages.fully_charged;
    } else if (charge == ChargeState::unknown && has_external_power(battery)) {
      chip.note = messages.plugged_in;
    }
    chip.approximate = battery.approximate && chip.level.has_value();
    // The note has room for one thing: the battery's place is told only when fullness or external
    // power has not filled it.
    if (chip.note.empty() && battery.place != BatteryPlace::unknown) {
      const BroadcastMessages& broadcast = broadcast_messages_for(messages);
      chip.note = battery.place == BatteryPlace::in_case ? broadcast.in_case : broadcast.in_ear;
    }
    chips.push_back(std::move(chip));
  }
  return chips;
}

bool headline_approximate(const Device& device) {
  // all_of is true for an empty list, so a device without batteries is ruled out first. A single
  // exact battery makes the headline exact.
  return device.connected && !device.batteries.empty() &&
         std::all_of(device.batteries.begin(), device.batteries.end(),
                     [](const Battery& battery) { return battery.approximate; });
}

std::string headline_level_text(const Device& device, std::uint8_t level) {
  std::string text = level_text(level);
  if (headline_approximate(device)) text.insert(text.begin(), '~');
  return text;
}

std::string chip_level_text(const BatteryChip& chip, const BatteryMessages& messages) {
  if (!chip.level) return "\u2013";
  if (!chip.approximate) return level_text(*chip.level);
  return fill_placeholders(broadcast_messages_for(messages).about_level,
                           {{"level", std::to_string(*chip.level)}});
}

std::string spoken_batteries(const std::vector<BatteryChip>& chips,
                             const BatteryMessages& messages) {
  std::string text;
  for (const BatteryChip& chip : chips) {
    std::string part = chip.label;
    // A missing level is left out here, not spoken as the dash that chip_level_text would give.
    if (chip.level) {
      if (!part.empty()) part += ' ';
      part += chip_level_text(chip, messages);
    }
    const std::string_view state = chip.charging ? messages.tray_charging : std::string_view();
    for (const std::string_view extra : {state, std::string_view(chip.note)}) {
      if (extra.empty()) continue;
      if (!part.empty()) part += ", ";
      part += extra;
    }
    if (part.empty()) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  return text;
}

std::optional<std::uint64_t> estimate_full_time(std::span<const LevelObservation> observations) {
  constexpr std::uint64_t kMinimumSpan = 20 * 60;
  if (observations.size() < 3) return std::nullopt;
  // The run since the level last fell.
  std::size_t start = observations.size() - 1;
  while (start > 0 && observations[start - 1].level <= observations[start].level) --start;
  const auto run = observations.subspan(start);
  // Comparing by addition keeps a last time earlier than the first from wrapping round to a huge
  // span. It also means the subtraction for `at_last` cannot go below zero.
  if (run.size() < 3 || run.back().time < run.front().time + kMinimumSpan) return std::nullopt;
  const std::uint64_t first = run.front().time;
  const std::optional<LevelLine> line = fit_level_line(run);
  if (!line) return std::nullopt;
  const double slope = line->slope;
  if (!(slope > 0)) return std::nullopt;
  const double at_last = static_cast<double>(run.back().time - first);
  // Times here count from the run's first observation. With a mean time of 1200 s, a mean level of
  // 80 and a slope of 0.01 per second, 100 is (100 - 80) / 0.01 = 2000 s further on, at 3200 s. A
  // line that crosses 100 before the last observation is held at that observation.
  const double full = std::max(line->mean_time + (100.0 - line->mean_level) / slope, at_last);
  constexpr double kFarthest = 1e12;
  // A nearly flat line puts the end absurdly far off; the bound also keeps the value within what
  // llround can return.
  if (!std::isfinite(full) || full > kFarthest) return std::nullopt;
  return first + static_cast<std::uint64_t>(std::llround(full));
}

std::optional<ChargeTime> charge_time(const Device& device,
                                      std::span<const LevelObservation> observations,
                                      Language language, std::uint64_t now) {
  if (!device.connected) return std::nullopt;
  for (std::size_t i = 0; i < device.batteries.size(); ++i) {
    const Battery& battery = device.batteries[i];
    // The first charging battery settles the answer: whatever its estimate gives is returned, and
    // later batteries are not tried.
    if (!is_charging(battery)) continue;
    const BatteryMessages& messages = battery_messages_for(language);
    const auto hours_text = [&](std::uint64_t seconds) {
      // Rounds to the nearest hour, halves upwards, without adding to `seconds` first, which could
      // overflow: 5400 s gives 1 + 1 = 2. Under half an hour gives 0, which is raised to 1.
      const std::uint64_t hours = seconds / 3600 + (seconds % 3600 >= 1800 ? 1 : 0);
      return fill_plural(messages.hours_to_full, language, std::max<std::uint64_t>(hours, 1));
    };
    if (battery.minutes_to_full) {
      std::string text = hours_text(std::uint64_t{*battery.minutes_to_full} * 60);
      text += kJoiner;
      text += messages.by_device;
      return ChargeTime{i, std::move(text)};
    }
    const std::optional<std::uint64_t> full_at = estimate_full_time(observations);
    // An estimate already past would make the unsigned difference below wrap.
    if (!full_at || *full_at <= now) return std::nullopt;
    return ChargeTime{i, hours_text(*full_at - now)};
  }
  return std::nullopt;
}

std::optional<std::string> tray_batteries_status(const Device& device,
                                                 const BatteryMessages& messages) {
  // The threshold only affects a chip's tone, which is not used here, so 0 will do.
  const std::vector<BatteryChip> chips = battery_chips(device, messages, 0);
  if (chips.empty()) return std::nullopt;
  std::string text;
  bool charging = false;
  // Only a lone battery can be called full, whereas one charging battery among several is enough
  // for the charging text.
  bool full = chips.size() == 1;
  for (std::size_t i = 0; i < chips.size(); ++i) {
    const BatteryChip& chip = chips[i];
    const Battery& battery = device.batteries[i];
    std::string part = battery.role == BatteryRole::left    ? std::string(messages.short_left)
                       : battery.role == BatteryRole::right ? std::string(messages.short_right)
                                                            : chip.label;
    if (!part.empty()) part += ' ';
    // The tooltip has little room: an approximate level is marked, not spelled out.
    if (chip.level && chip.approximate) part += "\u2248";
    part += chip.level ? level_text(*chip.level) : std::string("\u2013");
    if (!text.empty()) text += kJoiner;
    text += part;
    charging = charging || chip.charging;
    full = full && chip.note == messages.fully_charged;
  }
  if (charging) {
    text += ", ";
    text += messages.tray_charging;
  } else if (full) {
    text += ", ";
    text += messages.tray_full;
  }
  return text;
}

bool shows_charging(const Device& device) {
  return device.connected && any_charging(device.batteries);
}

}  // namespace quorrel
