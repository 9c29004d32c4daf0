#pragma once
// Small font files made byte by byte: a TrueType and a CFF font with one glyph ("A"), and the
// tables they are made of, for tests that spoil one thing at a time.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace quorrel::testing {

inline void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>((value >> 8) & 0xFF);
  out += static_cast<char>(value & 0xFF);
}
inline void put32(std::string& out, std::uint32_t value) {
  put16(out, value >> 16);
  put16(out, value & 0xFFFF);
}
inline void set16(std::string& out, std::size_t at, std::uint32_t value) {
  out[at] = static_cast<char>((value >> 8) & 0xFF);
  out[at + 1] = static_cast<char>(value & 0xFF);
}
inline void set32(std::string& out, std::size_t at, std::uint32_t value) {
  set16(out, at, value >> 16);
  set16(out, at + 2, value & 0xFFFF);
}

// Tables by tag; a std::map keeps the directory sorted by tag, as fonts have it.
using FontTables = std::map<std::string, std::string>;

// The table directory and the tables after it, each at a 4-byte boundary; `base` is where the
// face starts in the file that will hold it. The table named `last` comes at the very end,
// unpadded: the rasterizer reads outlines without looking at their table's size, so the file's
// end is the bound that counts for them.
inline std::string sfnt(std::uint32_t version, const FontTables& tables, std::size_t base = 0,
                        const std::string& last = "") {
  std::string out;
  put32(out, version);
  put16(out, static_cast<std::uint32_t>(tables.size()));
  put16(out, 0);
  put16(out, 0);
  put16(out, 0);
  const std::size_t at = base + 12 + tables.size() * 16;
  std::map<std::string, std::size_t> offsets;
  std::string data;
  for (const auto& [name, bytes] : tables) {
    if (name == last) continue;
    offsets[name] = at + data.size();
    data += bytes;
    data.append((4 - bytes.size() % 4) % 4, '\0');
  }
  if (tables.count(last) != 0) {
    offsets[last] = at + data.size();
    data += tables.at(last);
  }
  for (const auto& [name, bytes] : tables) {
    out += name;
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(offsets[name]));
    put32(out, static_cast<std::uint32_t>(bytes.size()));
  }
  return out + data;
}

// A character map with one Windows Unicode map of format 4: "A" is glyph 1.
inline std::string cmap_table(std::uint32_t platform = 3, std::uint32_t encoding = 1) {
  std::string out;
  put16(out, 0);
  put16(out, 1);
  put16(out, platform);
  put16(out, encoding);
  put32(out, 12);
  const std::uint32_t segments = 2;
  put16(out, 4);                    // format
  put16(out, 16 + 8 * segments);    // length
  put16(out, 0);                    // language
  put16(out, segments * 2);         // segCountX2
  put16(out, 4);                    // searchRange
  put16(out, 1);                    // entrySelector
  put16(out, 0);                    // rangeShift
  put16(out, 'A');                  // ends
  put16(out, 0xFFFF);
  put16(out, 0);                    // reserved
  put16(out, 'A');                  // starts
  put16(out, 0xFFFF);
  put16(out, 1 - 'A');              // deltas
  put16(out, 1);
  put16(out, 0);                    // range offsets
  put16(out, 0);
  return out;
}

// A character map with one Windows full-Unicode map of format 12: "A" is glyph 1.
inline std::string cmap_table_of_groups() {
  std::string out;
  put16(out, 0);
  put16(out, 1);
  put16(out, 3);
  put16(out, 10);
  put32(out, 12);
  put16(out, 12);  // format
  put16(out, 0);
  put32(out, 16 + 12);  // length
  put32(out, 0);        // language
  put32(out, 1);        // groups
  put32(out, 'A');
  put32(out, 'A');
  put32(out, 1);
  return out;
}

inline FontTables common_tables() {
  std::string head(54, '\0');
  set32(head, 0, 0x00010000);
  set32(head, 12, 0x5F0F3CF5);  // magic
  set16(head, 18, 1000);        // units per em
  std::string hhea(36, '\0');
  set32(hhea, 0, 0x00010000);
  set16(hhea, 4, 800);              // ascent
  set16(hhea, 6, 0x10000 - 200);    // descent
  set16(hhea, 34, 2);               // horizontal metrics
  std::string maxp;
  put32(maxp, 0x00005000);
  put16(maxp, 2);  // glyphs
  std::string hmtx;
  put16(hmtx, 500);
  put16(hmtx, 0);
  put16(hmtx, 600);
  put16(hmtx, 50);
  return {{"cmap", cmap_table()}, {"head", head}, {"hhea", hhea}, {"hmtx", hmtx}, {"maxp", maxp}};
}

// A TrueType font whose "A" is an empty outline with a box.
inline FontTables truetype_tables() {
  FontTables tables = common_tables();
  std::string glyf;
  put16(glyf, 0);  // no contours
  put16(glyf, 0);
  put16(glyf, 0);
  put16(glyf, 500);
  put16(glyf, 700);
  put16(glyf, 0);
  std::string loca;
  put16(loca, 0);
  put16(loca, 0);
  put16(loca, 6);  // in words: glyph 1 is 12 bytes
  tables["glyf"] = glyf;
  tables["loca"] = loca;
  return tables;
}

// A CFF table with two glyphs whose outlines end at once, no subroutines, the top dictionary's
// further entries and what follows the outlines; the outlines start at 23 plus the entries' size.
inline std::string cff_table(const std::string& top_entries = "", const std::string& after = "") {
  const std::size_t top_size = 4 + top_entries.size();
  const auto outlines = static_cast<char>(4 + 6 + 5 + top_size + 2 + 2);
  std::string out = {1, 0, 4, 1};                                   // header
  out += std::string{0, 1, 1, 1, 2} + "A";                          // names
  out += std::string{0, 1, 1, 1, static_cast<char>(1 + top_size)};  // top dictionary
  out += std::string{28, 0, outlines, 17} + top_entries;
  out += std::string{0, 0};                                         // strings
  out += std::string{0, 0};                                         // global subroutines
  out += std::string{0, 2, 1, 1, 2, 3, 14, 14};                     // two outlines, "endchar"
  return out + after;
}
// With a private dictionary after the outlines that holds one subroutine ("return").
inline std::string cff_table_with_subroutines() {
  // The top dictionary's entry takes 7 bytes: the outlines start at 30 and end at 38.
  const std::string private_entry = {28, 0, 4, 28, 0, 38, 18};
  return cff_table(private_entry, std::string{28, 0, 4, 19} + std::string{0, 1, 1, 1, 2, 11});
}
// A CID-keyed CFF table: one font dictionary, whose private dictionary holds one subroutine,
// selected for both glyphs by a selection of format 3.
inline std::string cid_cff_table() {
  // The top dictionary's entries take 10 bytes: the outlines start at 33 and end at 41.
  const std::string entries = {28, 0, 41, 12, 36, 28, 0, 53, 12, 37};
  std::string after = {0, 1, 1, 1, 8, 28, 0, 4, 28, 0, 61, 18};  // font dictionaries, 41..52
  after += std::string{3, 0, 1, 0, 0, 0, 0, 2};                 // selection, 53..60
  after += std::string{28, 0, 4, 19};                           // private dictionary, 61..64
  after += std::string{0, 1, 1, 1, 2, 11};                      // its subroutine
  return cff_table(entries, after);
}

inline FontTables cff_tables() {
  FontTables tables = common_tables();
  tables["CFF "] = cff_table();
  return tables;
}

// The TrueType tables with this outline as the "A".
inline FontTables with_outline(std::string outline) {
  FontTables tables = truetype_tables();
  outline.resize(outline.size() + outline.size() % 2, '\0');
  std::string loca;
  put16(loca, 0);
  put16(loca, 0);
  put16(loca, static_cast<std::uint32_t>(outline.size() / 2));
  tables["glyf"] = outline;
  tables["loca"] = loca;
  return tables;
}
// An outline's header: its number of contours (-1: made of other glyphs) and its box.
inline std::string outline_header(int contours) {
  std::string out;
  put16(out, static_cast<std::uint32_t>(contours) & 0xFFFF);
  put16(out, 0);
  put16(out, 0);
  put16(out, 500);
  put16(out, 700);
  return out;
}
// A triangle: one contour of three points on the curve, each coordinate in two bytes.
inline std::string triangle() {
  std::string out = outline_header(1);
  put16(out, 2);  // the contour's last point
  put16(out, 0);  // no instructions
  out += std::string{1, 1, 1};
  for (const std::uint32_t x : {0u, 250u, 250u}) put16(out, x);
  for (const std::uint32_t y : {0u, 700u, 0x10000u - 700u}) put16(out, y);
  return out;
}
// An outline that places the glyph with this index, moved by two bytes.
inline std::string composite_of(std::uint32_t glyph) {
  std::string out = outline_header(-1);
  put16(out, 2);  // the moves are values, in bytes; no further component
  put16(out, glyph);
  out += std::string{10, 20};
  return out;
}

// These tables with `glyphs` glyphs, each with its horizontal metrics, and the characters from
// "A" on leading to glyphs 1 to `mapped`.
inline FontTables with_glyphs(FontTables tables, std::uint32_t glyphs, std::uint32_t mapped = 1) {
  set16(tables["maxp"], 4, glyphs);
  tables["hmtx"].resize(8 + 2 * (glyphs - 2), '\0');
  set16(tables["cmap"], 12 + 14, 'A' + mapped - 1);  // the first segment's end
  return tables;
}

// The TrueType tables with these outlines as glyphs 1 on (glyph 0 has none), in a glyf table of
// long offsets.
inline FontTables with_outlines(const std::vector<std::string>& outlines) {
  FontTables tables = with_glyphs(truetype_tables(), static_cast<std::uint32_t>(outlines.size()) + 1);
  set16(tables["head"], 50, 1);
  std::string glyf;
  std::string loca;
  put32(loca, 0);
  put32(loca, 0);
  for (const std::string& outline : outlines) {
    glyf += outline;
    put32(loca, static_cast<std::uint32_t>(glyf.size()));
  }
  tables["glyf"] = glyf;
  tables["loca"] = loca;
  return tables;
}
// A simple outline of contours ending at these points, with these instructions, flags and
// coordinates.
inline std::string simple_outline(const std::vector<std::uint32_t>& ends, const std::string& points,
                                  const std::string& instructions = "") {
  std::string out = outline_header(static_cast<int>(ends.size()));
  for (const std::uint32_t end : ends) put16(out, end);
  put16(out, static_cast<std::uint32_t>(instructions.size()));
  return out + instructions + points;
}
// The flags of `count` points on the curve, each where the one before it is: repeated flags and
// no coordinates, so that large outlines stay small.
inline std::string unmoved_points(std::uint32_t count) {
  std::string out;
  for (; count > 0; count -= std::min<std::uint32_t>(count, 256)) {
    out += static_cast<char>(0x01 | 0x08 | 0x10 | 0x20);
    out += static_cast<char>(std::min<std::uint32_t>(count, 256) - 1);
  }
  return out;
}
// An outline that places each of these glyphs, moved by two bytes.
inline std::string composite_placing(const std::vector<std::uint32_t>& glyphs) {
  std::string out = outline_header(-1);
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    put16(out, i + 1 < glyphs.size() ? 2 | 32 : 2);
    put16(out, glyphs[i]);
    out += std::string{10, 20};
  }
  return out;
}

// A CFF INDEX of these items, with offsets of four bytes.
inline std::string cff_index(const std::vector<std::string>& items) {
  std::string out;
  put16(out, static_cast<std::uint32_t>(items.size()));
  if (items.empty()) return out;
  out += static_cast<char>(4);
  std::uint32_t offset = 1;
  put32(out, offset);
  for (const std::string& item : items) put32(out, offset += static_cast<std::uint32_t>(item.size()));
  for (const std::string& item : items) out += item;
  return out;
}
// A CFF table with these global subroutines and outlines, and no other subroutines.
inline std::string cff_table_of(const std::vector<std::string>& global_subroutines,
                                const std::vector<std::string>& outlines) {
  const std::string global = cff_index(global_subroutines);
  const std::uint32_t at = 4 + 6 + 5 + 4 + 2 + static_cast<std::uint32_t>(global.size());
  std::string out = {1, 0, 4, 1};                      // header
  out += std::string{0, 1, 1, 1, 2} + "A";             // names
  out += std::string{0, 1, 1, 1, 5, 28};               // top dictionary: the outlines' place
  out += static_cast<char>(at >> 8);
  out += static_cast<char>(at & 0xFF);
  out += static_cast<char>(17);
  out += std::string{0, 0};                            // strings
  return out + global + cff_index(outlines);
}
// A charstring's number: small ones in a byte, the rest in three.
inline std::string cff_number(int value) {
  if (value >= -107 && value <= 107) return std::string(1, static_cast<char>(value + 139));
  std::string out(1, static_cast<char>(28));
  put16(out, static_cast<std::uint32_t>(value) & 0xFFFF);
  return out;
}
// A call of the global subroutine with this index in a set of fewer than 1,240.
inline std::string call_global(int index) { return cff_number(index - 107) + std::string{29}; }
inline const std::string kEndchar = {14};
inline const std::string kReturn = {11};

// The text `count` times over.
inline std::string repeated(const std::string& text, std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += text;
  return out;
}

// Outlines for glyphs 1 on in which glyph i places glyph i + 1 `fan` times, `levels` deep, down
// to a triangle: drawn without memory of the parts drawn before, glyph 1 costs fan^levels
// triangles.
inline std::vector<std::string> fanning_composites(std::uint32_t fan, std::uint32_t levels) {
  std::vector<std::string> outlines;
  for (std::uint32_t glyph = 1; glyph <= levels; ++glyph) {
    outlines.push_back(composite_placing(std::vector<std::uint32_t>(fan, glyph + 1)));
  }
  outlines.push_back(triangle());
  return outlines;
}

// A CFF table in which global subroutine i calls subroutine i + 1 `fan` times, `levels` deep,
// the last drawing a line, and glyph 1 calls the first `fan` times: fan^levels lines.
inline std::string fanning_subroutines(int fan, int levels) {
  std::vector<std::string> subroutines;
  for (int level = 0; level + 1 < levels; ++level) {
    subroutines.push_back(repeated(call_global(level + 1), static_cast<std::size_t>(fan)) + kReturn);
  }
  subroutines.push_back(cff_number(1) + cff_number(0) + std::string{5} + kReturn);
  const std::string glyph = cff_number(0) + cff_number(0) + std::string{21} +
                            repeated(call_global(0), static_cast<std::size_t>(fan)) + kEndchar;
  return cff_table_of(subroutines, {kEndchar, glyph});
}

// A table directory of six empty tables that all start at the very end of the 108-byte file.
inline std::string six_empty_tables_font() {
  std::string font;
  put32(font, 0x00010000);
  put16(font, 6);
  font.append(6, '\0');
  for (const char* name : {"cmap", "glyf", "head", "hhea", "hmtx", "loca"}) {
    font += name;
    put32(font, 0);
    put32(font, 108);
    put32(font, 0);
  }
  return font;
}

inline std::string truetype_font() { return sfnt(0x00010000, truetype_tables()); }
inline std::string cff_font() { return sfnt(0x4F54544F, cff_tables()); }  // "OTTO"

// A collection of this version and face count whose first face is the font.
inline std::string collection(const FontTables& face, std::uint32_t version = 0x00010000,
                              std::uint32_t faces = 1) {
  std::string out = "ttcf";
  put32(out, version);
  put32(out, faces);
  put32(out, 16);
  return out + sfnt(0x00010000, face, 16);
}

}  // namespace quorrel::testing
