/*
 * Lays out a status report as a plain text table for a console. A first pass builds each device's
 * row of four texts, a second measures the first three columns, and a third joins the rows with
 * padding. The widths need all rows, so nothing is output before the last device has been read.
 * Names and status texts go through printable before they are measured, so the widths fit what is
 * shown.
 */
#include "core/status/status_text.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/history/time_left.h"
#include "core/text/battery_messages.h"
#include "core/text/messages.h"
#include "core/text/text.h"
#include "core/views/battery_view.h"
#include "core/views/card_view.h"

namespace quorrel {
namespace {

constexpr std::string_view kJoiner = " \u00B7 ";
constexpr std::string_view kNoLevel = "\u2013";

// The ranges below 0x20 and from 0x7F to 0x9F, which include tab, line feed and escape. Each would
// upset the columns or be obeyed by the console.
bool is_control(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

// The text as the console may print it.
std::string printable(std::string_view text) {
  // Repaired first, because the loop below decodes code points and needs valid UTF-8.
  const std::string valid = is_valid_utf8(text) ? std::string(text)
                                                : utf16_to_utf8(utf8_to_utf16(text));
  std::string out;
  for (std::size_t pos = 0; pos < valid.size();) {
    const char32_t cp = next_code_point(valid, pos);
    append_utf8(out, is_control(cp) ? U'\uFFFD' : cp);
  }
  return out;
}

// Columns are lined up by characters: East Asian wide characters take two cells in a console,
// so such a name only pushes its own line's later columns, never another line's.
std::size_t cells(std::string_view text) {
  // A name of three katakana counts as 6 cells, one of three Latin letters as 3.
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t cp = next_code_point(text, pos);
    const bool wide = (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
                      (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
                      (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
                      (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x20000 && cp <= 0x3FFFD);
    count += wide ? 2 : 1;
  }
  return count;
}

}  // namespace

std::string status_text(const StatusReport& report, Language language) {
  const Messages& messages = messages_for(language);
  // Returned early, so the table code below has at least one row.
  if (report.devices.empty()) return std::string(messages.tray_no_devices) + "\n";
  const BatteryMessages& battery_texts = battery_messages_for(language);

  using Row = std::array<std::string, 4>;
  std::vector<Row> rows;
  for (const Device& device : report.devices) {
    // The threshold only colours the card; a table has no colours.
    const CardView view = card_view(device, messages, 0, report.now);
    std::string status = view.status;
    const std::string batteries = spoken_batteries(battery_chips(device, battery_texts, 0),
                                                   battery_texts);
    if (!batteries.empty()) status += std::string(kJoiner) + batteries;
    const auto empty_at = report.empty_at.find(device.id);
    if (device.connected && empty_at != report.empty_at.end()) {
      // The estimate may yield no text for the current time; the status then ends without it.
      if (const auto left = time_left_text(language, empty_at->second, report.now)) {
        status += std::string(kJoiner) + *left;
      }
    }
    rows.push_back({printable(shown_name(report, device)), std::string(view.kind_label),
                    view.level ? level_text(*view.level) : std::string(kNoLevel),
                    printable(status)});
  }
  // Three widths for four columns: the status comes last and needs no padding.
  std::array<std::size_t, 3> widths{};
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < widths.size(); ++column) {
      widths[column] = std::max(widths[column], cells(row[column]));
    }
  }
  std::string out;
  for (const Row& row : rows) {
    for (std::size_t column = 0; column < widths.size(); ++column) {
      out += row[column];
      // Two spaces part the columns. With a width of 12, a text of 7 cells gets 12 - 7 + 2 = 7
      // spaces. The subtraction cannot wrap below zero, since the width is the maximum over these
      // same rows.
      out.append(widths[column] - cells(row[column]) + 2, ' ');
    }
    // The status may be empty, which would leave the padding at the end of the line. The loop
    // below cuts it and stops at the latest at the previous row's line feed.
    out += row[3];
    while (!out.empty() && out.back() == ' ') out.pop_back();
    out += '\n';
  }
  return out;
}

}  // namespace quorrel
