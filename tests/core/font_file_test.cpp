/*
 * Builds tiny fonts byte by byte and checks which of them is_usable_font accepts. The tables hold
 * only zeros, so the cases differ in the directory: version, table names, offsets and lengths. A
 * collection wraps the same font behind a header, and two installed fonts serve as real samples
 * where they exist.
 */
#include "core/font_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/system.h"

namespace quorrel {
namespace {

// Font files store numbers with the high byte first, so 0x00010000 goes out as 00 01 00 00
// whatever the machine's own byte order.
void put32(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}
void put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value >> 8);
  out += static_cast<char>(value & 0xFF);
}

// A font's table directory with the given tables, each 4 bytes long, data after the directory.
std::string sfnt(std::uint32_t version, const std::vector<std::string>& tables,
                 std::size_t base = 0, std::uint32_t stretch_last = 0) {
  std::string out;
  put32(out, version);
  put16(out, static_cast<std::uint16_t>(tables.size()));
  put16(out, 0);
  put16(out, 0);
  put16(out, 0);
  // Offsets count from the start of the file, so a font placed inside a collection must add its
  // own position as base. Six tables without a base put the data at 12 + 6 * 16 = 108.
  const std::size_t data = base + 12 + tables.size() * 16;
  for (std::size_t i = 0; i < tables.size(); ++i) {
    out += tables[i];
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(data + i * 4));
    // Only the length claimed for the last table grows, not the data. With six tables the file
    // ends at 132 and the last table starts at 128, so a stretch of 1 claims bytes up to 133.
    put32(out, 4 + (i + 1 == tables.size() ? stretch_last : 0));
  }
  out += std::string(tables.size() * 4, '\0');
  return out;
}

const std::vector<std::string> kTrueType = {"cmap", "glyf", "head", "hhea", "hmtx", "loca"};

TEST(FontFile, AcceptsWhatTheRasterizerCanReadAndNothingThatWouldLeadItOutOfTheFile) {
  EXPECT_TRUE(is_usable_font(sfnt(0x00010000, kTrueType)));
  EXPECT_TRUE(is_usable_font(sfnt(0x4F54544F, {"CFF ", "cmap", "head", "hhea", "hmtx"})));  // OTTO

  EXPECT_FALSE(is_usable_font(""));
  EXPECT_FALSE(is_usable_font("not a font at all"));
  EXPECT_FALSE(is_usable_font(sfnt(0x00020000, kTrueType)));  // unknown version
  EXPECT_FALSE(is_usable_font(sfnt(0x00010000, {"cmap", "head", "hhea", "hmtx", "loca"})));
  EXPECT_FALSE(is_usable_font(sfnt(0x00010000, kTrueType, 0, 1)));  // a table past the end
  const std::string whole = sfnt(0x00010000, kTrueType);
  // The directory of six tables needs 108 bytes; 40 end within its second entry.
  EXPECT_FALSE(is_usable_font(whole.substr(0, 40)));  // cut inside the directory
}

TEST(FontFile, CollectionsAreReadFromTheirFirstFace) {
  std::string collection;
  collection += "ttcf";
  put32(collection, 0x00010000);
  put32(collection, 1);
  // The collection header takes four fields of 4 bytes, so the first face starts at 16, the same
  // number sfnt gets as its base below.
  put32(collection, 16);
  collection += sfnt(0x00010000, kTrueType, 16);
  EXPECT_TRUE(is_usable_font(collection));

  std::string empty = collection;
  // Byte 11 is the low byte of the face count at 8 to 11, which turns 1 into 0.
  empty[11] = 0;  // no faces
  EXPECT_FALSE(is_usable_font(empty));
  std::string astray = collection;
  // The face offset at 12 to 15 becomes 0x7F10, or 32528, in a file of 148 bytes.
  astray[14] = 0x7F;  // the first face far beyond the file
  EXPECT_FALSE(is_usable_font(astray));
}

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
