// Any bytes the font check accepts are handed to the rasterizer as the toolkit hands them over:
// the face's offset, loading, the vertical metrics and, for a few characters, the glyph, its
// horizontal metrics, its box, its outline and its bitmap. The rasterizer reads an exact copy,
// so AddressSanitizer sees the first byte it reads past the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/fonts/font_file.h"

// As the toolkit's release build compiles the rasterizer: its own asserts off. Its warnings are
// not ours to mend.
#define STBTT_assert(x) ((void)0)
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include "imstb_truetype.h"
#pragma GCC diagnostic pop

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!quorrel::is_usable_font(std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  std::vector<unsigned char> font(data, data + size);
  const int offset = stbtt_GetFontOffsetForIndex(font.data(), 0);
  if (offset < 0) std::abort();  // accepted, yet the rasterizer finds no first face
  stbtt_fontinfo info;
  if (!stbtt_InitFont(&info, font.data(), offset)) return 0;  // declined, as the toolkit is told
  const float scale = stbtt_ScaleForPixelHeight(&info, 16.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  std::vector<int> characters = {' ', 'A', '?', 0xE4, 0x2026, 0x65E5, 0xAC00, 0xFFFD, 0xFFFF};
  for (std::size_t i = 0; i + 1 < size && i < 16; i += 2) characters.push_back(data[i] << 8 | data[i + 1]);
  for (const int character : characters) {
    const int glyph = stbtt_FindGlyphIndex(&info, character);
    if (glyph == 0) continue;
    int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
    stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale * 2, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    stbtt_vertex* outline = nullptr;
    const int points = stbtt_GetGlyphShape(&info, glyph, &outline);
    if (points > 0 && x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) <= 4096) {
      std::vector<unsigned char> pixels(static_cast<std::size_t>((x1 - x0) * (y1 - y0)));
      stbtt_MakeGlyphBitmapSubpixel(&info, pixels.data(), x1 - x0, y1 - y0, x1 - x0, scale * 2,
                                    scale, 0.0f, 0.0f, glyph);
    }
    stbtt_FreeShape(&info, outline);
  }
  return 0;
}
