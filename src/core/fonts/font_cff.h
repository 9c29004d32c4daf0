#pragma once
// The CFF outlines of an OpenType font as the toolkit's rasterizer walks them. It bounds its
// reads by half a gigabyte from the table's start rather than by the table, so every structure
// it reaches has to be checked against the file before it is handed over.

#include <cstdint>
#include <string_view>

namespace quorrel {

// How much work one glyph's outline may give the rasterizer, which runs it without any bound of
// its own: the operands and operators it goes through, subroutines included, and the
// subroutines it calls. A few hundred bytes of subroutines that each call the next eight times
// would keep it busy for minutes. The 235 CFF fonts we measured (among them the Chinese,
// Japanese and Korean ones and mathematical ones) stay far below: at most 6,517 steps and 406
// calls in one glyph.
inline constexpr std::int64_t kMostCharstringSteps = 65536;
inline constexpr std::int64_t kMostSubroutineCalls = 4096;
// And all glyphs together, for the check's own sake, which runs every one of them: so many steps
// for each byte of the table, and some more for small ones. Real fonts take one or two a byte.
inline constexpr std::int64_t kCharstringStepsPerByte = 8;
inline constexpr std::int64_t kCharstringStepsForAnyTable = 1 << 20;

// Whether loading the CFF table at this place of the file, and finding the outline of any glyph
// up to `highest_glyph`, stays within the table, and drawing each of them within the bounds.
bool cff_is_readable(std::string_view file, std::uint64_t offset, std::uint64_t length,
                     std::uint32_t highest_glyph);

}  // namespace quorrel
