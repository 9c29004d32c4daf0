/*
 * Draws a battery level as a square icon, pixel by pixel. level_icon_pixels paints in layers: a
 * rounded background, then the digits or a dash, then a bolt when charging. paint overwrites and
 * does not blend, so this order decides what ends up on top. Digits come from small bitmaps whose
 * bits are enlarged into blocks, trimmed to their used columns to save width.
 */
#include "core/views/level_icon.h"

#include <algorithm>
#include <bit>
#include <string>
#include <vector>

namespace quorrel {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kLowBackground{0xCF, 0x3A, 0x3A};
constexpr Rgb kNormalBackground{0x2F, 0x6B, 0xFF};
constexpr Rgb kNoLevelBackground{0x6E, 0x74, 0x80};

constexpr int kCornerRadius = 7;
constexpr int kGlyphRows = 7;
constexpr int kBlockWidth = 2;
constexpr int kBlockHeight = 3;
constexpr int kGlyphGap = 2;
constexpr int kGlyphTop = 5;

// 5 columns by 7 rows; bit 4 is the leftmost column.
using Glyph = std::array<std::uint8_t, kGlyphRows>;
constexpr std::array<Glyph, 10> kDigitGlyphs{{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
}};
constexpr Glyph kDashGlyph{0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00};

// While charging, the digits are drawn shorter and a bolt fills the lower part: at 16 pixels,
// where the shell halves the image, the digits stay 7 pixels and the bolt 5 pixels tall.
constexpr Rgb kBoltColour{0xFF, 0xD8, 0x3A};
constexpr int kChargingBlockHeight = 2;
constexpr int kChargingGlyphTop = 3;
constexpr int kBoltTop = 20;  // even, so that halving keeps its rows whole
constexpr int kBoltBlockWidth = 2;
// 8 columns by 10 rows; bit 7 is the leftmost column.
constexpr std::array<std::uint8_t, 10> kBolt{0x0E, 0x1C, 0x38, 0x70, 0xFE,
                                             0x1C, 0x38, 0x70, 0xE0, 0xC0};

// The glyph's used columns, from its leftmost (highest) set bit to its rightmost.
struct Columns {
  int high_bit;
  int count;
};

// Merges all rows to find the columns in use: the digit 1 gives 0x0E, highest bit 3 and lowest bit
// 1, so 3 columns. The glyph must have at least one set bit.
Columns used_columns(const Glyph& glyph) {
  unsigned all = 0;
  for (const std::uint8_t row : glyph) all |= row;
  const int high = std::bit_width(all) - 1;
  const int low = std::countr_zero(all);
  return {high, high - low + 1};
}

// The coordinates are not checked: both must lie from 0 to kLevelIconSize - 1.
void paint(LevelIconPixels& icon, int x, int y, Rgb colour) {
  std::uint8_t* pixel = &icon.bgra[static_cast<std::size_t>((y * kLevelIconSize + x) * 4)];
  pixel[0] = colour.b;
  pixel[1] = colour.g;
  pixel[2] = colour.r;
  pixel[3] = 0xFF;
}

void paint_rounded_square(LevelIconPixels& icon, Rgb colour) {
  constexpr int kFarEdge = kLevelIconSize - 1 - kCornerRadius;
  for (int y = 0; y < kLevelIconSize; ++y) {
    for (int x = 0; x < kLevelIconSize; ++x) {
      // How far the pixel reaches into a corner's zone, 0 along the straight parts. Pixel (0, 0)
      // gives 49 + 49 = 98, over 49, and stays unpainted; (0, 7) gives 49 + 0 and is painted.
      const int dx = std::max({kCornerRadius - x, x - kFarEdge, 0});
      const int dy = std::max({kCornerRadius - y, y - kFarEdge, 0});
      if (dx * dx + dy * dy <= kCornerRadius * kCornerRadius) paint(icon, x, y, colour);
    }
  }
}

std::vector<Glyph> glyphs_for(std::optional<std::uint8_t> level) {
  if (!level) return {kDashGlyph};
  std::vector<Glyph> glyphs;
  // The cap keeps the number to three digits at most.
  for (const char digit : std::to_string(std::min<int>(*level, 100))) {
    glyphs.push_back(kDigitGlyphs[static_cast<std::size_t>(digit - '0')]);
  }
  return glyphs;
}

}  // namespace

LevelIconPixels level_icon_pixels(std::optional<std::uint8_t> level, bool low, bool charging) {
  LevelIconPixels icon;
  // Without a level, `low` has no effect.
  paint_rounded_square(icon, !level ? kNoLevelBackground
                             : low  ? kLowBackground
                                    : kNormalBackground);

  const std::vector<Glyph> glyphs = glyphs_for(level);
  // Gaps lie only between glyphs, and glyphs_for returns at least one glyph. For 100 the used
  // columns are 3, 5 and 5, so the total is 2 * 2 + 2 * 13 = 30 pixels; untrimmed it would be 34.
  int total = kGlyphGap * (static_cast<int>(glyphs.size()) - 1);
  for (const Glyph& glyph : glyphs) total += kBlockWidth * used_columns(glyph).count;

  constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};
  // The digits cover rows 5 to 25 normally but 3 to 16 while charging, which keeps them clear of
  // the bolt.
  const int block_height = charging ? kChargingBlockHeight : kBlockHeight;
  const int top = charging ? kChargingGlyphTop : kGlyphTop;
  int left = (kLevelIconSize - total) / 2;
  for (const Glyph& glyph : glyphs) {
    const Columns columns = used_columns(glyph);
    for (int r = 0; r < kGlyphRows; ++r) {
      for (int c = 0; c < columns.count; ++c) {
        // Column 0 is the glyph's highest used bit, not bit 4, so a narrow digit starts right at
        // `left`.
        if (!(glyph[static_cast<std::size_t>(r)] >> (columns.high_bit - c) & 1)) continue;
        for (int y = top + block_height * r; y < top + block_height * (r + 1); ++y) {
          for (int x = left + kBlockWidth * c; x < left + kBlockWidth * (c + 1); ++x) {
            paint(icon, x, y, kWhite);
          }
        }
      }
    }
    left += kBlockWidth * columns.count + kGlyphGap;
  }
  if (charging) {
    constexpr int kBoltLeft = (kLevelIconSize - 8 * kBoltBlockWidth) / 2;
    for (int r = 0; r < static_cast<int>(kBolt.size()); ++r) {
      for (int c = 0; c < 8; ++c) {
        if (!(kBolt[static_cast<std::size_t>(r)] >> (7 - c) & 1)) continue;
        // Each bit of the bolt is 2 pixels wide but only 1 high, so it covers rows 20 to 29.
        for (int x = kBoltLeft + kBoltBlockWidth * c; x < kBoltLeft + kBoltBlockWidth * (c + 1);
             ++x) {
          paint(icon, x, kBoltTop + r, kBoltColour);
        }
      }
    }
  }
  return icon;
}

}  // namespace quorrel
