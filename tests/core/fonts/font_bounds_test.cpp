// The font check's bounds, each from both sides: a crafted font right at the bound passes, the
// same font one step past it does not. A bound that slips by a byte or a count lets one of them
// through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/fonts/font_cff.h"
#include "core/fonts/font_file.h"
#include "support/crafted_fonts.h"

namespace quorrel {
namespace {

using testing::call_global;
using testing::cff_number;
using testing::composite_placing;
using testing::FontTables;
using testing::kEndchar;
using testing::kReturn;
using testing::outline_header;
using testing::put16;
using testing::repeated;
using testing::sfnt;
using testing::simple_outline;
using testing::unmoved_points;

struct Bound {
  const char* name;
  std::string inside;
  std::string over;
};

std::string truetype(const std::vector<std::string>& outlines) {
  return sfnt(0x00010000, testing::with_outlines(outlines), 0, "glyf");
}
// Glyph 1's outline as the last bytes of the file, whole or short of its last byte.
Bound at_file_end(const char* name, const std::string& outline) {
  return {name, truetype({outline}), truetype({outline.substr(0, outline.size() - 1)})};
}
std::vector<std::uint32_t> times(std::uint32_t glyph, std::size_t count) {
  return std::vector<std::uint32_t>(count, glyph);
}
std::vector<std::uint32_t> and_then(std::vector<std::uint32_t> glyphs, std::uint32_t glyph) {
  glyphs.push_back(glyph);
  return glyphs;
}
// A simple outline of `count` contours of one point each.
std::string one_point_contours(std::uint32_t count) {
  std::vector<std::uint32_t> ends(count);
  for (std::uint32_t i = 0; i < count; ++i) ends[i] = i;
  return simple_outline(ends, unmoved_points(count));
}
// Flags and coordinates of points on the curve, with coordinates of two bytes each.
std::string points_on_curve(std::size_t count) {
  std::string out(count, '\x01');
  out.append(4 * count, '\x36');
  return out;
}
// One composite record placing glyph 0, with these flags and this many bytes after the glyph.
std::string part(std::uint32_t flags, std::size_t argument_bytes) {
  std::string out = outline_header(-1);
  put16(out, flags);
  put16(out, 0);
  return out + std::string(argument_bytes, '\x10');
}
// A chain of `composites` composite outlines, each placing the next, ending in a triangle.
std::vector<std::string> chain(std::uint32_t composites) {
  std::vector<std::string> outlines;
  for (std::uint32_t glyph = 1; glyph <= composites; ++glyph) {
    outlines.push_back(testing::composite_of(glyph + 1));
  }
  outlines.push_back(testing::triangle());
  return outlines;
}
std::string cff_font(const std::string& table, std::uint32_t glyphs = 2, std::uint32_t mapped = 1) {
  FontTables tables = testing::with_glyphs(testing::cff_tables(), glyphs, mapped);
  tables["CFF "] = table;
  return sfnt(0x4F54544F, tables);
}
// Glyph 0's outline, then `count` copies of another.
std::vector<std::string> outlines_of(const std::string& first, const std::string& each, std::size_t count) {
  std::vector<std::string> outlines(count + 1, each);
  outlines[0] = first;
  return outlines;
}
// A subroutine of 256 lines: each call of it takes 771 steps, and 85 calls and "endchar" take
// exactly the most a glyph may.
const std::string kLines = repeated(cff_number(0) + cff_number(0) + std::string{5}, 256) + kReturn;
const std::string kLongestGlyph = repeated(call_global(0), 85) + kEndchar;
static_assert(kMostCharstringSteps == 85 * (2 + 3 * 256 + 1) + 1);

// A CID-keyed CFF table whose selection holds glyph 0 only: for glyph 1 the rasterizer takes
// selector -1, the dictionary between the offsets' size and the first offset, here the seven
// bytes before the one dictionary. They name a private dictionary whose subroutines start
// `subroutines_at` bytes on.
std::string cff_with_selector_minus_one(char subroutines_at) {
  // The top dictionary's entries take 10 bytes: the outlines start at 33 and end at 41.
  const std::string entries = {28, 0, 41, 12, 36, 28, 0, 60, 12, 37};
  std::string after = {0, 1, 1, 8, 15};                // font dictionaries, 41..59
  after += std::string{28, 0, 4, 28, 0, 78, 18};       // what selector -1 finds
  after += std::string{28, 0, 4, 28, 0, 68, 18};       // selector 0
  after += std::string{3, 0, 1, 0, 0, 0, 0, 1};        // selection: glyph 0 only, 60..67
  after += std::string{28, 0, 4, 19};                  // selector 0's private dictionary, 68..71
  after += std::string{0, 1, 1, 1, 2, 11};             // its subroutine
  after += std::string{28, 0, subroutines_at, 19};     // selector -1's, 78..81
  after += std::string{0, 1, 1, 1, 2, 11};
  return testing::cff_table(entries, after);
}
// A CID-keyed CFF table whose selection, of format 0, ends the table: a byte for each glyph.
std::string cff_selecting_by_glyph(const std::string& selection) {
  // The top dictionary's entries take 10 bytes: the outlines start at 33 and end at 41.
  const std::string entries = {28, 0, 41, 12, 36, 28, 0, 63, 12, 37};
  std::string after = {0, 1, 1, 1, 8, 28, 0, 4, 28, 0, 53, 18};  // font dictionaries, 41..52
  after += std::string{28, 0, 4, 19};                           // private dictionary, 53..56
  after += std::string{0, 1, 1, 1, 2, 11};                      // its subroutine, 57..62
  return testing::cff_table(entries, after + selection);
}

TEST(FontCheckBounds, EachBoundTakesAFontAtItAndRefusesOneAStepPast) {
  const std::string triangle_points = testing::triangle().substr(14);
  const std::string cff = testing::cff_table();
  const std::string subroutines = testing::cff_table_with_subroutines();
  const std::vector<Bound> bounds = {
      // What the rasterizer reads of an outline without a look at the file's size.
      at_file_end("a glyph's header", outline_header(0)),
      at_file_end("a simple outline's coordinates", testing::triangle()),
      at_file_end("the instructions before the points", simple_outline({2}, triangle_points, "\xB0\x01")),
      at_file_end("flags repeated and not",
                  simple_outline({9}, std::string{1, 1 | 8, 8} + std::string(40, '\x36'))),
      at_file_end("a part moved by words", part(1 | 2, 4)),
      at_file_end("a part of one scale", part(2 | 8, 2 + 2)),
      at_file_end("a part of two scales", part(2 | 64, 2 + 4)),
      at_file_end("a part of a two-by-two transform", part(2 | 128, 2 + 8)),
      at_file_end("a composite's further parts", composite_placing({0, 0})),
      {"contours in order", truetype({simple_outline({2, 3}, points_on_curve(4))}),
       truetype({simple_outline({2, 2}, triangle_points)})},
      {"a last contour of one point off the curve",
       truetype({simple_outline({2, 4}, std::string{1, 1, 1, 1, 0} + std::string(20, '\x36'))}),
       truetype({simple_outline({2, 3}, std::string{1, 1, 1, 0} + std::string(16, '\x36'))})},
      {"composites 17 deep", truetype(chain(17)), truetype(chain(18))},
      // The work one glyph gives the rasterizer.
      {"components reached from one glyph",
       truetype({composite_placing(times(2, 16)), composite_placing(times(3, 15)), testing::triangle()}),
       truetype({composite_placing(and_then(times(2, 16), 0)), composite_placing(times(3, 15)),
                 testing::triangle()})},
      {"composites placing composites eight times", truetype(testing::fanning_composites(8, 2)),
       truetype(testing::fanning_composites(8, 8))},
      {"points of a simple outline",
       truetype({simple_outline({kMostPoints - 1}, unmoved_points(kMostPoints))}),
       truetype({simple_outline({kMostPoints}, unmoved_points(kMostPoints + 1))})},
      {"points of a composite",
       truetype({composite_placing(times(2, 16)), simple_outline({1023}, unmoved_points(1024)),
                 one_point_contours(1)}),
       truetype({composite_placing(and_then(times(2, 16), 3)),
                 simple_outline({1023}, unmoved_points(1024)), one_point_contours(1)})},
      {"contours of a composite",
       truetype({composite_placing(times(2, 16)), one_point_contours(256), one_point_contours(1)}),
       truetype({composite_placing(and_then(times(2, 16), 3)), one_point_contours(256), one_point_contours(1)})},
      // The CFF table's structures, and the selections of font dictionaries.
      {"the CFF table's end after the outlines", cff_font(cff), cff_font(cff.substr(0, cff.size() - 1))},
      {"the CFF table's end after subroutines no glyph calls", cff_font(subroutines),
       cff_font(subroutines.substr(0, subroutines.size() - 1))},
      {"the subroutines of selector -1", cff_font(cff_with_selector_minus_one(4)),
       cff_font(cff_with_selector_minus_one(99))},
      {"a selection of format 0 up to the last glyph", cff_font(cff_selecting_by_glyph({0, 0, 0})),
       cff_font(cff_selecting_by_glyph({0, 0}))},
      // The work one glyph's charstring gives the rasterizer, and all of them the check.
      {"steps of one glyph", cff_font(testing::cff_table_of({kLines}, {kEndchar, kLongestGlyph})),
       cff_font(testing::cff_table_of({kLines}, {kEndchar, cff_number(0) + kLongestGlyph}))},
      {"subroutine calls of one glyph",
       cff_font(testing::cff_table_of({repeated(call_global(1), 63) + kReturn, kReturn},
                                      {kEndchar, repeated(call_global(0), 64) + kEndchar})),
       cff_font(testing::cff_table_of({repeated(call_global(1), 63) + kReturn, kReturn},
                                      {kEndchar, repeated(call_global(0), 64) + call_global(1) + kEndchar}))},
      {"subroutines calling subroutines eight times", cff_font(testing::fanning_subroutines(8, 2)),
       cff_font(testing::fanning_subroutines(8, 10))},
      {"steps of all glyphs",
       cff_font(testing::cff_table_of({kLines}, outlines_of(kEndchar, kLongestGlyph, 15)), 16, 15),
       cff_font(testing::cff_table_of({kLines}, outlines_of(kEndchar, kLongestGlyph, 17)), 18, 17)},
  };
  for (const auto& [name, inside, over] : bounds) {
    EXPECT_TRUE(is_usable_font(inside)) << name;
    EXPECT_FALSE(is_usable_font(over)) << name;
  }
}

}  // namespace
}  // namespace quorrel
