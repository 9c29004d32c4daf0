/*
 * Keeps a sorted, duplicate-free vector of 16-bit code units and builds from it the characters
 * each window font is baked with. Text is decoded to UTF-16 and goes in one unit at a time through
 * `add`, while whole sets are joined by `add_all`. Both keep the order that the binary searches
 * and the run detection in `ranges` depend on. `window_glyphs` fills one set per font from the
 * message tables, the language names and the caller's device names.
 */
#include "core/fonts/glyph_set.h"

#include <algorithm>

#include "core/text/alert_messages.h"
#include "core/text/battery_messages.h"
#include "core/text/broadcast_messages.h"
#include "core/text/messages.h"
#include "core/text/sharing_messages.h"
#include "core/text/window_messages.h"
#include "core/text/text.h"

namespace quorrel {
namespace {

bool is_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

// Zero is refused because `ranges` uses it as the end mark. The range test must come before the
// cast: 0x10041 would otherwise be narrowed to 0x41 and added as "A".
void GlyphSet::add(char32_t code_point) {
  if (code_point == 0 || code_point > 0xFFFF || is_surrogate(static_cast<char16_t>(code_point))) {
    return;
  }
  const auto unit = static_cast<char16_t>(code_point);
  const auto at = std::lower_bound(points_.begin(), points_.end(), unit);
  if (at == points_.end() || *at != unit) points_.insert(at, unit);
}

void GlyphSet::add_text(std::string_view utf8) {
  // Invalid sequences come out as U+FFFD, which is what ImGui draws for them too.
  for (const char16_t unit : utf8_to_utf16(utf8)) add(unit);
}

// Both inputs must be sorted, and a unit found in both is kept once. Merging into a separate
// vector lets a set be added to itself.
void GlyphSet::add_all(const GlyphSet& other) {
  std::vector<char16_t> merged;
  merged.reserve(points_.size() + other.points_.size());
  std::set_union(points_.begin(), points_.end(), other.points_.begin(), other.points_.end(),
                 std::back_inserter(merged));
  points_ = std::move(merged);
}

bool GlyphSet::contains(char32_t code_point) const {
  return code_point <= 0xFFFF &&
         std::binary_search(points_.begin(), points_.end(), static_cast<char16_t>(code_point));
}

bool GlyphSet::covers(std::string_view utf8) const {
  for (const char16_t unit : utf8_to_utf16(utf8)) {
    // Units that `add` refuses are passed over, or a text with an emoji, which decodes to two
    // surrogates, could never count as covered.
    if (!is_surrogate(unit) && unit != 0 && !contains(unit)) return false;
  }
  return true;
}

std::vector<std::uint16_t> GlyphSet::ranges() const {
  std::vector<std::uint16_t> pairs;
  for (std::size_t i = 0; i < points_.size();) {
    // Extends each run while the next unit is one higher: 0x41, 0x42, 0x43, 0x61 gives the pairs
    // 0x41-0x43 and 0x61-0x61, then the zero. An empty set gives the zero alone.
    std::size_t end = i;
    while (end + 1 < points_.size() && points_[end + 1] == points_[end] + 1) ++end;
    pairs.push_back(points_[i]);
    pairs.push_back(points_[end]);
    i = end + 1;
  }
  pairs.push_back(0);
  return pairs;
}

GlyphSet latin_glyphs() {
  GlyphSet set;
  for (char32_t c = 0x20; c <= 0x7E; ++c) set.add(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) set.add(c);
  set.add(U'\u2026');
  return set;
}

WindowGlyphs window_glyphs(std::span<const Language> languages, const GlyphSet& names) {
  GlyphSet base;
  base.add_text(" ?.\u2026");
  WindowGlyphs glyphs;
  glyphs.body = latin_glyphs();
  glyphs.kind_label = glyphs.banner_title = glyphs.device_name = glyphs.heading = glyphs.level =
      base;
  for (char32_t c = 0x20; c <= 0x7E; ++c) glyphs.small.add(c);
  glyphs.level.add_text("0123456789%~");
  for (const Language language : languages) {
    const Messages& messages = messages_for(language);
    for (const std::string_view text : all_texts(messages)) glyphs.body.add_text(text);
    for (const std::string_view text : all_alert_texts(alert_messages_for(language))) {
      glyphs.body.add_text(text);
    }
    for (const std::string_view text : all_texts(window_messages_for(language))) {
      glyphs.body.add_text(text);
    }
    for (const std::string_view text : all_texts(battery_messages_for(language))) {
      glyphs.body.add_text(text);
    }
    for (const std::string_view text : all_texts(sharing_messages_for(language))) {
      glyphs.body.add_text(text);
    }
    for (const std::string_view text : all_texts(broadcast_messages_for(language))) {
      glyphs.body.add_text(text);
    }
    glyphs.small.add_text(messages.tray_icon);  // the heading of the list's tray column
    for (const std::string_view kind :
         {messages.kind_headphones, messages.kind_mouse, messages.kind_keyboard,
          messages.kind_gamepad, messages.kind_other}) {
      glyphs.kind_label.add_text(kind);
    }
    // The level chart's day marks.
    glyphs.small.add_text(messages.just_now);
    glyphs.small.add_text(messages.days_ago);
    glyphs.banner_title.add_text(messages.low_battery);
    glyphs.heading.add_text(messages.devices_heading);
  }
  // Every language's name goes in, not just those in play.
  for (const Language language : kAllLanguages) {
    glyphs.body.add_text(language_display_name(language));
  }
  glyphs.body.add_all(names);
  glyphs.device_name.add_all(names);
  return glyphs;
}

}  // namespace quorrel
