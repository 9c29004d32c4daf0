#pragma once
// The CFF outlines of an OpenType font as the toolkit's rasterizer walks them. It bounds its
// reads by half a gigabyte from the table's start rather than by the table, so every structure
// it reaches has to be checked against the file before it is handed over.

#include <cstdint>
#include <string_view>

namespace quorrel {

// Whether loading the CFF table at this place of the file, and finding the outline of any glyph
// up to `highest_glyph`, stays within the table.
bool cff_is_readable(std::string_view file, std::uint64_t offset, std::uint64_t length,
                     std::uint32_t highest_glyph);

}  // namespace quorrel
