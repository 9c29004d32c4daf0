#pragma once
// The characters the main window's fonts are baked with. Only what the window can draw goes into
// the font texture, so that it stays small whatever scripts are in play: Latin-1, the message
// tables of the languages in play, the language chooser's names and the device names.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/language.h"

namespace quorrel {

// A sorted set of code points of the Basic Multilingual Plane (the fonts are indexed by 16-bit
// code points; characters beyond it are drawn as the fallback glyph).
class GlyphSet {
 public:
  void add(char32_t code_point);
  void add_text(std::string_view utf8);
  void add_all(const GlyphSet& other);

  bool contains(char32_t code_point) const;
  // Whether every character of the text that can be baked is in the set.
  bool covers(std::string_view utf8) const;
  const std::vector<char16_t>& code_points() const { return points_; }

  // Inclusive ranges as pairs, ended by a zero: the form ImGui's glyph ranges take.
  std::vector<std::uint16_t> ranges() const;

  friend bool operator==(const GlyphSet&, const GlyphSet&) = default;

 private:
  std::vector<char16_t> points_;
};

// Printable ASCII and Latin-1, and the ellipsis that cut texts end with.
GlyphSet latin_glyphs();

// What each of the window's fonts draws. Only the body font needs everything; each of the
// others draws a few texts, and holds their characters with the space, the fallback "?" and the
// ellipsis.
struct WindowGlyphs {
  GlyphSet body;          // Latin-1, every message, the language names, the device names
  GlyphSet small;         // the version and the level chart's scale: printable ASCII, day marks
  GlyphSet kind_label;    // the device kinds
  GlyphSet banner_title;  // the low-battery banner's title
  GlyphSet device_name;
  GlyphSet heading;
  GlyphSet level;         // digits and "%"

  friend bool operator==(const WindowGlyphs&, const WindowGlyphs&) = default;
};

// For the languages in play (the UI language and the language of the locale) and the
// characters of the device names.
WindowGlyphs window_glyphs(std::span<const Language> languages, const GlyphSet& names);

}  // namespace quorrel
