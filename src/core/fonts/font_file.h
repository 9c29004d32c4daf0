#pragma once
// A look at a font file before the toolkit's rasterizer reads it. The rasterizer trusts every
// offset and count in the file, so a truncated or foreign file must not reach it.

#include <cstdint>
#include <string_view>

namespace quorrel {

// What one TrueType glyph may expand to: the component records the rasterizer goes through and
// the points and contours that come out. It draws a composite by drawing each part afresh and
// copies the points gathered so far at every part, so a few hundred bytes that place a glyph
// eight times, eight levels deep, cost it millions of points. The 358 TrueType fonts we measured
// (Latin, Arabic, symbols, Chinese, Japanese and Korean ones) stay far below: at most 28
// components, 1,854 points and 200 contours in one glyph, nested 5 deep.
inline constexpr std::uint64_t kMostComponents = 256;
inline constexpr std::uint64_t kMostPoints = 16384;
inline constexpr std::uint64_t kMostContours = 4096;

// Whether the rasterizer can take the first face of the TrueType/OpenType file or collection
// without reading past the end of the file: the table directory, the sizes of the tables it
// reads, every lookup of a character of the Basic Multilingual Plane in the character map it
// chooses, the metrics those lookups lead to, every TrueType outline, and the structures of a
// CFF table; and whether drawing any glyph stays within the bounds of work here and in
// font_cff.h. Whether the rasterizer then wants the face (a symbol font, without a Unicode map, it
// does not) is for the toolkit to say.
bool is_usable_font(std::string_view bytes);

}  // namespace quorrel
