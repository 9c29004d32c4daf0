/*
 * Turns the device table into the strings the tray shows. Each device becomes one line in
 * tray_device_line, which shown_literally then escapes; tooltips are cut only after that, so the
 * limit counts the doubled ampersands. Menu lines take the same two steps uncut. fit_utf16_field
 * stands apart and trims UTF-8 text to a fixed UTF-16 field.
 */
#include "core/views/tray_text.h"

#include <utility>

#include "core/text/battery_messages.h"
#include "core/text/text.h"
#include "core/views/battery_view.h"

namespace quorrel {
namespace {

// The shell shows at most 127 units of a tooltip (its field holds 128 with the zero).
constexpr std::size_t kTooltipCutFrom = 128;
// With the ellipsis, a single unit, this makes 127.
constexpr std::size_t kTooltipKeep = 126;
constexpr std::string_view kEllipsis = "\u2026";
constexpr std::string_view kEnDash = "\u2013";

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Counts UTF-16 units but cuts at a byte offset: keep is the end of the last code point that fits.
// After 125 units, an emoji of two would make 127, so it is dropped whole.
std::string cut_tooltip(std::string text) {
  if (utf16_length(text) < kTooltipCutFrom) return text;
  std::size_t units = 0;
  std::size_t keep = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    units += next_code_point(text, pos) >= 0x10000 ? 2 : 1;
    if (units > kTooltipKeep) break;
    keep = pos;
  }
  text.resize(keep);
  // An odd run of "&" at the cut is a literal one cut in half, which would mark the ellipsis.
  std::size_t ampersands = 0;
  while (ampersands < text.size() && text[text.size() - 1 - ampersands] == '&') ++ampersands;
  // Three trailing "&" are one whole pair and half of another, so one goes.
  if (ampersands % 2 == 1) text.pop_back();
  text += kEllipsis;
  return text;
}

}  // namespace

std::string shown_literally(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    if (c == '\t') {
      shown += ' ';
      continue;
    }
    shown += c;
    if (c == '&') shown += '&';
  }
  return shown;
}

// The connection is tested first, so a level still held for a disconnected device is not shown.
std::string tray_device_line(const Device& device, const Messages& messages) {
  std::string line = device.name + ": ";
  if (!device.connected) {
    line += messages.tray_off;
  } else if (auto batteries = tray_batteries_status(device, battery_messages_for(messages))) {
    line += *batteries;
  } else if (device.battery.has_level()) {
    line += std::to_string(device.battery.level) + "%";
  } else {
    line += kEnDash;
  }
  return line;
}

std::string tray_tooltip(const std::vector<Device>& table, const Messages& messages) {
  if (table.empty()) return shown_literally(messages.tray_no_devices);
  std::string text;
  for (const Device& device : table) {
    if (!text.empty()) text += '\n';
    text += shown_literally(tray_device_line(device, messages));
  }
  return cut_tooltip(std::move(text));
}

std::string device_icon_tooltip(const Device& device, const Messages& messages) {
  return cut_tooltip(shown_literally(tray_device_line(device, messages)));
}

std::vector<std::string> tray_menu_lines(const std::vector<Device>& table,
                                         const Messages& messages) {
  std::vector<std::string> lines;
  lines.reserve(table.size());
  for (const Device& device : table) {
    lines.push_back(shown_literally(tray_device_line(device, messages)));
  }
  return lines;
}

std::u16string fit_utf16_field(std::string_view text, std::size_t field_units) {
  std::u16string units = utf8_to_utf16(text);
  // Zero is handled apart because the unsigned subtraction would wrap to a huge room.
  const std::size_t room = field_units == 0 ? 0 : field_units - 1;
  if (units.size() <= room) return units;
  // A field of 4 has room for 3: "ab" and an emoji would end on a high surrogate, so only "ab"
  // stays.
  std::size_t keep = room;
  // Never keep half of a surrogate pair.
  if (keep > 0 && is_high_surrogate(units[keep - 1])) --keep;
  units.resize(keep);
  return units;
}

}  // namespace quorrel
