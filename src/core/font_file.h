#pragma once
// A look at a font file's structure before the toolkit's rasterizer reads it: the rasterizer
// trusts every offset in the file, so a truncated or foreign file must not reach it.

#include <string_view>

namespace quorrel {

// Whether the first face of the TrueType/OpenType file or collection has a table directory
// that lies within the file and holds the tables a rasterizer needs.
bool is_usable_font(std::string_view bytes);

}  // namespace quorrel
