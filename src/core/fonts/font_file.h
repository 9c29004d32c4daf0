#pragma once
// A look at a font file before the toolkit's rasterizer reads it. The rasterizer trusts every
// offset and count in the file, so a truncated or foreign file must not reach it.

#include <string_view>

namespace quorrel {

// Whether the rasterizer can take the first face of the TrueType/OpenType file or collection
// without reading past the end of the file: the table directory, the sizes of the tables it
// reads, every lookup of a character of the Basic Multilingual Plane in the character map it
// chooses, the metrics those lookups lead to, every TrueType outline, and the structures of a
// CFF table. Whether the rasterizer then wants the face (a symbol font, without a Unicode map, it
// does not) is for the toolkit to say.
bool is_usable_font(std::string_view bytes);

}  // namespace quorrel
