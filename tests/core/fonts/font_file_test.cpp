/*
 * Checks is_usable_font against crafted fonts with TrueType and with CFF outlines, alone and in
 * collections. The accepting test covers the forms a font may take. The refusing test starts from
 * tables that pass, spoils one thing, assembles the file and expects a refusal, so a failure
 * points at a single rule. Real fonts, where installed, guard against a check that has become too
 * strict.
 */
#include "core/fonts/font_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/base/system.h"
#include "support/crafted_fonts.h"

namespace quorrel {
namespace {

using testing::collection;
using testing::FontTables;
using testing::put16;
using testing::put32;
using testing::set16;
using testing::set32;
using testing::sfnt;

TEST(FontFile, AcceptsWhatTheRasterizerCanReadInBothOutlineForms) {
  EXPECT_TRUE(is_usable_font(testing::truetype_font()));
  EXPECT_TRUE(is_usable_font(testing::cff_font()));
  EXPECT_TRUE(is_usable_font(collection(testing::truetype_tables())));
  EXPECT_TRUE(is_usable_font(collection(testing::truetype_tables(), 0x00020000)));
  // FontTables maps a table's name to its bytes, so one assignment swaps the outlines and the
  // other tables stay as they were.
  FontTables subroutines = testing::cff_tables();
  subroutines["CFF "] = testing::cff_table_with_subroutines();
  EXPECT_TRUE(is_usable_font(sfnt(0x4F54544F, subroutines)));
  EXPECT_TRUE(is_usable_font(sfnt(0x00010000, testing::with_outline(testing::triangle()))));
  // The composite is glyph 1 and places glyph 0, so following it comes to an end. The same outline
  // placing glyph 1 would hold itself and is refused below.
  EXPECT_TRUE(is_usable_font(sfnt(0x00010000, testing::with_outline(testing::composite_of(0)))));
  FontTables cid = testing::cff_tables();
  cid["CFF "] = testing::cid_cff_table();
  EXPECT_TRUE(is_usable_font(sfnt(0x4F54544F, cid)));
  // The usual cmap lists its characters in segments, this one in groups; the two are laid out
  // differently and need separate bounds.
  FontTables groups = testing::truetype_tables();
  groups["cmap"] = testing::cmap_table_of_groups();
  EXPECT_TRUE(is_usable_font(sfnt(0x00010000, groups)));
  // A font without a Unicode map is read no further by the rasterizer, which then declines it.
  FontTables symbol = testing::truetype_tables();
  symbol["cmap"] = testing::cmap_table(3, 0);
  EXPECT_TRUE(is_usable_font(sfnt(0x00010000, symbol)));
}

// One spoilt thing each, from a font that passes: a table too short for what is read of it, a
// lookup that leads out of the file, a structure the rasterizer cannot load.
TEST(FontFile, RefusesEveryFileThatWouldLeadTheRasterizerOutOfItOrThatItCannotLoad) {
  // Each call spoils a fresh set of tables, so no case affects another. The file is put together
  // only afterwards, so sfnt already gets the shortened or missing table.
  const auto truetype = [](const std::function<void(FontTables&)>& spoil) {
    FontTables tables = testing::truetype_tables();
    spoil(tables);
    return sfnt(0x00010000, tables);
  };
  // Encoding 0 makes the map a symbol map. Such a font passes when its tables are sound, but a CFF
  // header size that leads out of the table must still be refused, so one case repeats that damage
  // with this encoding.
  const auto cff = [](const std::function<void(std::string&)>& spoil, std::uint32_t encoding = 1) {
    FontTables tables = testing::cff_tables();
    tables["cmap"] = testing::cmap_table(3, encoding);
    spoil(tables["CFF "]);
    return sfnt(0x4F54544F, tables);
  };
  // Takes a whole table where cff above changes single bytes. In the dictionary entries passed to
  // cff_table below, byte 28 leads a number of two bytes, so 28, 1, 0 is 256, and 139 + 1 stands
  // for the number 1. Operands come before their operator: 28, 0, 4, 28, 1, 0, 18 names a private
  // dictionary of 4 bytes at offset 256.
  const auto cff_of = [](const std::string& table) {
    FontTables tables = testing::cff_tables();
    tables["CFF "] = table;
    return sfnt(0x4F54544F, tables);
  };
  const std::string empty_tables = testing::six_empty_tables_font();
  // 12 bytes of header and six entries of 16 make 108, so the file is nothing but its directory.
  // The case below relies on this: the tables have no bytes at all.
  ASSERT_EQ(empty_tables.size(), 108u);

  // Some counts are picked for their arithmetic. 0x80000000 faces at 4 bytes per offset come to 0
  // if multiplied in 32 bits, while 0x01000000 faces need 64 MiB of offsets without any wrapping.
  // The loca entries hold half the real offset, so 0x7000 and 0x7006 describe a glyph of 12 bytes
  // at 57344, far past the end.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"not a font", "not a font at all"},
      {"six empty tables at the end", empty_tables},
      {"unknown version", sfnt(0x00020000, testing::truetype_tables())},
      {"collection of version 3.0", collection(testing::truetype_tables(), 0x00030000)},
      {"collection of 0x80000000 faces", collection(testing::truetype_tables(), 0x00010000, 0x80000000)},
      {"collection of no faces", collection(testing::truetype_tables(), 0x00010000, 0)},
      {"collection whose face offsets leave the file", collection(testing::truetype_tables(), 0x00010000, 0x01000000)},
      {"cut inside the directory", testing::truetype_font().substr(0, 40)},
      {"cut inside the last table", testing::truetype_font().substr(0, testing::truetype_font().size() - 9)},
      {"CFF and glyf without loca", truetype([](FontTables& t) {
         // The glyf table stays without its loca, and the sound CFF table added next must not make
         // up for that.
         t.erase("loca");
         t["CFF "] = testing::cff_table();
       })},
      {"no cmap", truetype([](FontTables& t) { t.erase("cmap"); })},
      {"no maxp", truetype([](FontTables& t) { t.erase("maxp"); })},
      {"no outlines", truetype([](FontTables& t) { t.erase("glyf"), t.erase("loca"); })},
      {"short head", truetype([](FontTables& t) { t["head"].resize(50); })},
      {"short hhea", truetype([](FontTables& t) { t["hhea"].resize(34); })},
      {"short maxp", truetype([](FontTables& t) { t["maxp"].resize(5); })},
      {"hmtx short of the glyphs", truetype([](FontTables& t) { t["hmtx"].resize(6); })},
      {"no height", truetype([](FontTables& t) { set16(t["hhea"], 4, 0), set16(t["hhea"], 6, 0); })},
      {"no horizontal metrics", truetype([](FontTables& t) { set16(t["hhea"], 34, 0); })},
      {"no glyphs", truetype([](FontTables& t) { set16(t["maxp"], 4, 0); })},
      {"loca short of the glyphs", truetype([](FontTables& t) { t["loca"].resize(4); })},
      {"a glyph past the file", truetype([](FontTables& t) { set16(t["loca"], 2, 0x7000), set16(t["loca"], 4, 0x7006); })},
      {"cmap's maps past the table", truetype([](FontTables& t) { set16(t["cmap"], 2, 9); })},
      {"a map past the file", truetype([](FontTables& t) { set32(t["cmap"], 8, 0x10000); })},
      {"a map of unknown format", truetype([](FontTables& t) { set16(t["cmap"], 12, 2); })},
      {"a map whose segments lie past the file", truetype([](FontTables& t) { set16(t["cmap"], 18, 0x4000); })},
      {"a map whose search would run on and on", truetype([](FontTables& t) { set16(t["cmap"], 22, 40); })},
      {"a glyph array read past the file", truetype([](FontTables& t) { set16(t["cmap"], 12 + 30, 0x7FF0); })},
      {"a glyph beyond the metrics in the file", truetype([](FontTables& t) { set16(t["cmap"], 12 + 26, 0x7000); })},
      {"an outline whose points run past the file", sfnt(0x00010000, testing::with_outline([] {
         std::string outline = testing::triangle();
         // Byte 10, right after the outline's header, holds the index of the contour's last point.
         // 3000 promises 3001 points where the triangle has three.
         set16(outline, 10, 3000);
         return outline;
       }()))},
      {"an outline's contours out of order", sfnt(0x00010000, testing::with_outline([] {
         // The second contour would end at point 1, before the first one's end at 2. Cutting 12
         // bytes off the triangle drops its header and its single contour end, and keeps the
         // instruction length and the points.
         std::string outline = testing::outline_header(2);
         put16(outline, 2);
         put16(outline, 1);
         return outline + testing::triangle().substr(12);
       }()))},
      {"a last contour of one point off the curve", sfnt(0x00010000, testing::with_outline([] {
         // One contour ending at point 0, and no instructions. Flag 0 puts the point off the curve
         // and gives each coordinate two bytes, here 0, 1 and 0, 1. A contour that starts off the
         // curve takes its starting place from a neighbouring point, and this one has none.
         std::string outline = testing::outline_header(1);
         put16(outline, 0);
         put16(outline, 0);
         return outline + std::string{0, 0, 1, 0, 1};
       }()))},
      {"a composite outline that holds itself",
       sfnt(0x00010000, testing::with_outline(testing::composite_of(1)))},
      {"CFF outlines past the table", cff([](std::string& c) { c[17] = 100; })},
      {"CFF header size past the table", cff([](std::string& c) { c[2] = 120; })},
      {"a symbol font whose CFF leads out", cff([](std::string& c) { c[2] = 120; }, 0)},
      {"CFF selection of font dictionaries past the table", cff_of([] {
         std::string c = testing::cid_cff_table();
         // The selection starts at byte 53 with its format, followed by a range count of two
         // bytes, of which this is the low one. Forty ranges of 3 bytes would need 120 bytes.
         c[53 + 2] = 40;  // forty ranges
         return c;
       }())},
      {"a group's glyphs beyond the metrics in the file", truetype([](FontTables& t) {
         t["cmap"] = testing::cmap_table_of_groups();
         // The map starts at byte 12 of the cmap and its first group at byte 16 of the map: first
         // character, last character, first glyph, 4 bytes each. Glyph numbers rise with the
         // characters, so a late last character leads to glyphs far beyond the metrics.
         set32(t["cmap"], 12 + 20, 'A' + 0x8000);  // the group ends far on
       })},
      {"groups past the file", truetype([](FontTables& t) {
         t["cmap"] = testing::cmap_table_of_groups();
         // This is the number of groups. At 12 bytes each, 0x10000000 of them would take 3 GiB.
         set32(t["cmap"], 12 + 12, 0x10000000);
       })},
      {"CFF Type 1 outlines", cff_of(testing::cff_table({static_cast<char>(139 + 1), 12, 6}))},
      {"CFF private dictionary past the table", cff_of(testing::cff_table({28, 0, 4, 28, 1, 0, 18}))},
      {"CFF subroutines past the table", cff_of(testing::cff_table({28, 0, 4, 28, 0, 38, 18},
                                                                   {28, 0, 99, 19}))},
      {"CFF font dictionaries without their selection", cff_of(testing::cff_table({28, 0, 1, 12, 36}))},
  };
  for (const auto& [name, bytes] : cases) EXPECT_FALSE(is_usable_font(bytes)) << name;
}

// One plain TrueType file and one collection. A font that cannot be read is skipped, so the test
// also passes on a machine that has neither.
TEST(FontFile, TheStandInFontsPass) {
  for (const char* path : {"/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf",
                           "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}) {
    const std::optional<std::string> bytes = read_file(path);
    if (!bytes) continue;  // not on this machine, or not a Linux one
    EXPECT_TRUE(is_usable_font(*bytes)) << path;
  }
}

}  // namespace
}  // namespace quorrel
