/*
 * Checks a font's table directory in memory without trusting a number in it. is_usable_font finds
 * the first face and walks its records through read_u32 and read_u16, which give nothing when the
 * bytes run out, so a truncated directory ends in false. Tables are judged by name and place, not
 * by content.
 */
#include "core/font_file.h"

#include <cstdint>
#include <optional>

namespace quorrel {
namespace {

std::optional<std::uint32_t> read_u32(std::string_view bytes, std::size_t at) {
  // Subtracting after the first test cannot wrap, while at + 4 could.
  if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
  return (std::uint32_t{byte(0)} << 24) | (std::uint32_t{byte(1)} << 16) |
         (std::uint32_t{byte(2)} << 8) | byte(3);
}

std::optional<std::uint16_t> read_u16(std::string_view bytes, std::size_t at) {
  if (at > bytes.size() || bytes.size() - at < 2) return std::nullopt;
  return static_cast<std::uint16_t>((static_cast<std::uint8_t>(bytes[at]) << 8) |
                                    static_cast<std::uint8_t>(bytes[at + 1]));
}

// Packs four letters in the big-endian order read_u32 uses, so "head" is 0x68656164. The fifth
// character is the terminating null.
constexpr std::uint32_t tag(const char (&name)[5]) {
  return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

bool is_sfnt_version(std::uint32_t version) {
  return version == 0x00010000 || version == tag("true") || version == tag("OTTO") ||
         version == tag("typ1");
}

}  // namespace

bool is_usable_font(std::string_view bytes) {
  const std::optional<std::uint32_t> first = read_u32(bytes, 0);
  if (!first) return false;
  std::size_t face = 0;
  if (*first == tag("ttcf")) {
    // A collection holds its face count at byte 8 and the first face's offset at byte 12.
    const std::optional<std::uint32_t> count = read_u32(bytes, 8);
    const std::optional<std::uint32_t> offset = read_u32(bytes, 12);
    if (!count || *count == 0 || !offset) return false;
    face = *offset;
  }
  const std::optional<std::uint32_t> version = read_u32(bytes, face);
  const std::optional<std::uint16_t> tables = read_u16(bytes, face + 4);
  if (!version || !is_sfnt_version(*version) || !tables) return false;

  bool cmap = false, head = false, hhea = false, hmtx = false, loca = false, glyf = false,
       cff = false;
  for (std::size_t i = 0; i < *tables; ++i) {
    // Records of 16 bytes follow a 12-byte header: with face 0, record 2 starts at byte 44.
    const std::size_t record = face + 12 + i * 16;
    const std::optional<std::uint32_t> name = read_u32(bytes, record);
    const std::optional<std::uint32_t> offset = read_u32(bytes, record + 8);
    const std::optional<std::uint32_t> length = read_u32(bytes, record + 12);
    if (!name || !offset || !length) return false;
    // Table offsets count from the start of the file, even for a face inside a collection.
    if (*offset > bytes.size() || bytes.size() - *offset < *length) return false;
    cmap |= *name == tag("cmap");
    head |= *name == tag("head");
    hhea |= *name == tag("hhea");
    hmtx |= *name == tag("hmtx");
    loca |= *name == tag("loca");
    glyf |= *name == tag("glyf");
    cff |= *name == tag("CFF ");
  }
  // Outlines come either as glyf, which needs loca to find each glyph, or as CFF.
  return cmap && head && hhea && hmtx && ((loca && glyf) || cff);
}

}  // namespace quorrel
