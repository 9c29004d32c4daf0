/*
 * Checks the level icon byte by byte. as_art turns an image into rows of letters, so the
 * parameterised layouts can compare whole images and the digit test one line per glyph row. The
 * other tests read bytes directly: the cap at 100, the background chosen for a level and the low
 * flag, and the charging bolt, which is judged after halved has averaged the image down to 16 by
 * 16. Pixels are stored row by row, four bytes each, in the order blue, green, red, alpha. The
 * tests draw their own images and share no state, so they can run in any order.
 */
#include "core/views/level_icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quorrel {
namespace {

using Bgra = std::array<std::uint8_t, 4>;

// In blue, green, red, alpha order this is red 0xCF with green and blue at 0x3A. The bolt has the
// same blue byte, so a search for 0x3A can tell the bolt from the background only where the
// background is not this one.
constexpr Bgra kRed{0x3A, 0x3A, 0xCF, 0xFF};
constexpr Bgra kBlue{0xFF, 0x6B, 0x2F, 0xFF};
constexpr Bgra kGrey{0x80, 0x74, 0x6E, 0xFF};

// The image as art: '.' fully transparent, 'B' exactly the background, '#' opaque white, '?'
// anything else. Each letter stands for all four bytes, so equal art means equal images.
std::vector<std::string> as_art(const LevelIconPixels& icon, const Bgra& background) {
  std::vector<std::string> rows;
  for (int y = 0; y < kLevelIconSize; ++y) {
    std::string row;
    for (int x = 0; x < kLevelIconSize; ++x) {
      Bgra pixel;
      // The offset counts whole pixels first and then multiplies by four: column 2 of row 1 starts
      // at byte (1 * 32 + 2) * 4 = 136, and the last pixel at 1023 * 4 = 4092.
      std::copy_n(&icon.bgra[static_cast<std::size_t>((y * kLevelIconSize + x) * 4)], 4,
                  pixel.begin());
      // All four bytes must match. A pixel with alpha 0 but some colour left in it becomes '?',
      // not '.', and so does any blend of white and background, so a smoothed edge would fail the
      // comparison.
      row += pixel == Bgra{}                          ? '.'
             : pixel == background                    ? 'B'
             : pixel == Bgra{0xFF, 0xFF, 0xFF, 0xFF} ? '#'
                                                      : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

struct Layout {
  const char* name;
  // Without a value the icon shows a dash in place of digits.
  std::optional<std::uint8_t> level;
  // Passed in rather than worked out from the level: the first layout is low at 100 and must come
  // out red.
  bool low;
  Bgra background;
  // 32 strings of 32 letters, top row first. A missing or extra row fails as well, because the
  // vectors are compared with their sizes.
  std::vector<std::string> art;
};

// GoogleTest finds this overload through the argument's namespace and prints the layout's name in
// a failure. It has to stay in the same namespace as Layout to be found.
void PrintTo(const Layout& layout, std::ostream* os) { *os << layout.name; }

class LevelIconLayout : public ::testing::TestWithParam<Layout> {};

TEST_P(LevelIconLayout, DrawsTheWholeImage) {
  const Layout& layout = GetParam();
  const LevelIconPixels icon = level_icon_pixels(layout.level, layout.low);
  // The layout's own background is what 'B' stands for, so an icon drawn on the wrong colour turns
  // into '?' wherever the background shows.
  EXPECT_EQ(as_art(icon, layout.background), layout.art);
  // The mask must equal a value-initialised one, so it marks nothing as transparent and the
  // corners depend on the zero alpha bytes that as_art has just compared.
  EXPECT_EQ(icon.and_mask, decltype(icon.and_mask){});
}

// The widths add up as 6 + 2 + 10 + 2 + 10 = 30 with gaps of two columns, leaving one column free
// on each side. A single glyph of width 10 starts at (32 - 10) / 2 = 11. Glyphs have seven rows of
// three pixels, so they fill rows 5 to 25; the dash is the fourth glyph row, at 5 + 3 * 3 = 14.
// The lambda at the end names the tests, so layout names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    WorkedLayouts, LevelIconLayout,
    ::testing::Values(
        // Three trimmed glyphs of widths 6, 10 and 10 from column 1 to 30.
        Layout{"FullAndLow", 100, true, kRed, {
            ".......BBBBBBBBBBBBBBBBBB.......",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BB##BBBBBB######BBBBBB######BB.",
            ".BB##BBBBBB######BBBBBB######BB.",
            "BBB##BBBBBB######BBBBBB######BBB",
            "B####BBBB##BBBBBB##BB##BBBBBB##B",
            "B####BBBB##BBBBBB##BB##BBBBBB##B",
            "B####BBBB##BBBBBB##BB##BBBBBB##B",
            "BBB##BBBB##BBBB####BB##BBBB####B",
            "BBB##BBBB##BBBB####BB##BBBB####B",
            "BBB##BBBB##BBBB####BB##BBBB####B",
            "BBB##BBBB##BB##BB##BB##BB##BB##B",
            "BBB##BBBB##BB##BB##BB##BB##BB##B",
            "BBB##BBBB##BB##BB##BB##BB##BB##B",
            "BBB##BBBB####BBBB##BB####BBBB##B",
            "BBB##BBBB####BBBB##BB####BBBB##B",
            "BBB##BBBB####BBBB##BB####BBBB##B",
            "BBB##BBBB##BBBBBB##BB##BBBBBB##B",
            "BBB##BBBB##BBBBBB##BB##BBBBBB##B",
            "BBB##BBBB##BBBBBB##BB##BBBBBB##B",
            "B######BBBB######BBBBBB######BBB",
            "B######BBBB######BBBBBB######BBB",
            ".######BBBB######BBBBBB######BB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            ".......BBBBBBBBBBBBBBBBBB......."
        }},
        Layout{"OneDigitCentred", 5, false, kBlue, {
            ".......BBBBBBBBBBBBBBBBBB.......",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBB##########BBBBBBBBBB.",
            ".BBBBBBBBBB##########BBBBBBBBBB.",
            "BBBBBBBBBBB##########BBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBB########BBBBBBBBBBBBB",
            "BBBBBBBBBBB########BBBBBBBBBBBBB",
            "BBBBBBBBBBB########BBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBB##BBBBBB##BBBBBBBBBBB",
            "BBBBBBBBBBBBB######BBBBBBBBBBBBB",
            "BBBBBBBBBBBBB######BBBBBBBBBBBBB",
            ".BBBBBBBBBBBB######BBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            ".......BBBBBBBBBBBBBBBBBB......."
        }},
        // Low has no colour of its own without a level.
        Layout{"DashWithoutLevel", std::nullopt, true, kGrey, {
            ".......BBBBBBBBBBBBBBBBBB.......",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBB##########BBBBBBBBBBB",
            "BBBBBBBBBBB##########BBBBBBBBBBB",
            "BBBBBBBBBBB##########BBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            "BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            ".BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB.",
            "..BBBBBBBBBBBBBBBBBBBBBBBBBBBB..",
            "...BBBBBBBBBBBBBBBBBBBBBBBBBB...",
            "....BBBBBBBBBBBBBBBBBBBBBBBB....",
            ".......BBBBBBBBBBBBBBBBBB......."
        }}),
    [](const auto& info) { return std::string(info.param.name); });

// One line per glyph row (rows 5, 8, ..., 23); the whole images above show that every block
// is three rows high. Together with 100 and 5 this covers every digit of the glyph table.
TEST(LevelIcon, DrawsEveryDigit) {
  // Two digits of width 10 and a gap of two take 22 columns, so they start at (32 - 22) / 2 = 5
  // and end at column 26. The first line of each case begins and ends with '.' because row 5 is
  // still within the rounded corners, while rows 8 to 23 reach both edges.
  const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> cases = {
      {23,
       {".BBBBBB######BBBB########BBBBBB.",
        "BBBBB##BBBBBB##BBBBBBBBBB##BBBBB",
        "BBBBBBBBBBBBB##BBBBBBBBBB##BBBBB",
        "BBBBBBBBBBB##BBBBBB######BBBBBBB",
        "BBBBBBBBB##BBBBBBBBBBBBBB##BBBBB",
        "BBBBBBB##BBBBBBBBBBBBBBBB##BBBBB",
        "BBBBB##########BB########BBBBBBB"}},
      {45,
       {".BBBBBBBBBB##BBBB##########BBBB.",
        "BBBBBBBBB####BBBB##BBBBBBBBBBBBB",
        "BBBBBBB##BB##BBBB########BBBBBBB",
        "BBBBB##BBBB##BBBBBBBBBBBB##BBBBB",
        "BBBBB##########BBBBBBBBBB##BBBBB",
        "BBBBBBBBBBB##BBBB##BBBBBB##BBBBB",
        "BBBBBBBBBBB##BBBBBB######BBBBBBB"}},
      {67,
       {".BBBBBBBB####BBBB##########BBBB.",
        "BBBBBBB##BBBBBBBBBBBBBBBB##BBBBB",
        "BBBBB##BBBBBBBBBBBBBBBB##BBBBBBB",
        "BBBBB########BBBBBBBB##BBBBBBBBB",
        "BBBBB##BBBBBB##BBBB##BBBBBBBBBBB",
        "BBBBB##BBBBBB##BBBB##BBBBBBBBBBB",
        "BBBBBBB######BBBBBB##BBBBBBBBBBB"}},
      {89,
       {".BBBBBB######BBBBBB######BBBBBB.",
        "BBBBB##BBBBBB##BB##BBBBBB##BBBBB",
        "BBBBB##BBBBBB##BB##BBBBBB##BBBBB",
        "BBBBBBB######BBBBBB########BBBBB",
        "BBBBB##BBBBBB##BBBBBBBBBB##BBBBB",
        "BBBBB##BBBBBB##BBBBBBBB##BBBBBBB",
        "BBBBBBB######BBBBBB####BBBBBBBBB"}},
  };
  for (const auto& [level, expected] : cases) {
    // Low is false for all four levels, so the background is blue for each of them, 23 as well as
    // 89.
    const std::vector<std::string> art = as_art(level_icon_pixels(level, false), kBlue);
    std::vector<std::string> glyph_rows;
    for (int r = 0; r < 7; ++r) glyph_rows.push_back(art[static_cast<std::size_t>(5 + 3 * r)]);
    // The cast makes a failure print the number; a std::uint8_t would be streamed as a character.
    EXPECT_EQ(glyph_rows, expected) << int(level);
  }
}

TEST(LevelIcon, ShowsAtMostOneHundred) {
  // 255 is the largest level the type can hold. It must give the very bytes of 100, so nothing
  // above 100 reaches the digits.
  EXPECT_EQ(level_icon_pixels(255, false).bgra, level_icon_pixels(100, false).bgra);
}

TEST(LevelIcon, PicksTheBackgroundByLevelAndLow) {
  // 20 and 21 differ in colour because of the flag passed with them. The last case has no level
  // and is grey without low; the dash layout above shows the same grey with low set.
  const struct {
    std::optional<std::uint8_t> level;
    bool low;
    Bgra expected;
  } cases[] = {{20, true, kRed}, {21, false, kBlue}, {std::nullopt, false, kGrey}};
  for (const auto& c : cases) {
    const LevelIconPixels icon = level_icon_pixels(c.level, c.low);
    // Row 1, column 16 is byte (32 + 16) * 4 = 192. The digits start at row 5 and the transparent
    // corners of row 1 end at column 3, so this pixel is plain background for any level.
    const std::size_t centre_top = (1 * kLevelIconSize + 16) * 4;  // above the digits
    EXPECT_EQ(Bgra({icon.bgra[centre_top], icon.bgra[centre_top + 1], icon.bgra[centre_top + 2],
                    icon.bgra[centre_top + 3]}),
              c.expected);
  }
}


// The image as the shell shows it at 16 pixels: each 2 by 2 block averaged.
std::vector<std::array<int, 3>> halved(const LevelIconPixels& icon, int x, int y) {
  // Sums of up to 4 * 255 = 1020, so they need more room than a byte.
  std::array<int, 3> sum{};
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      // x and y count pixels of the small image, 0 to 15. Block (3, 2) covers columns 6 and 7 of
      // rows 4 and 5, and its first pixel starts at (4 * 32 + 6) * 4 = 536.
      const std::size_t at = static_cast<std::size_t>(((2 * y + dy) * kLevelIconSize + 2 * x + dx) * 4);
      // Reading from offset 2 down to 0 turns the stored blue, green, red into red, green, blue,
      // the order in which the caller unpacks the result. Alpha is left out.
      for (int c = 0; c < 3; ++c) sum[static_cast<std::size_t>(c)] += icon.bgra[at + 2 - static_cast<std::size_t>(c)];
    }
  }
  // Whole-number division rounds down. Two white and two blue-background pixels have a red sum of
  // 2 * 255 + 2 * 47 = 604, which gives 151.
  for (int& c : sum) c /= 4;
  // One block is returned as a vector with a single element, which is why the caller takes element
  // 0.
  return {sum};
}

TEST(LevelIconCharging, DigitsAboveABoltThatStaysApartAtSixteenPixels) {
  for (const bool low : {false, true}) {
    const LevelIconPixels icon = level_icon_pixels(100, low, true);
    // The starting values lie outside 0 to 15, so the first match replaces them. If no bolt is
    // found its height comes out as -1 - 16 + 1 = -16 and the size checks below fail.
    int digit_bottom = -1;
    int bolt_top = 16;
    int bolt_bottom = -1;
    int bolt_left = 16;
    int bolt_right = -1;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) {
        const auto [r, g, b] = halved(icon, x, y)[0];
        // Mostly white: a digit; mostly yellow (red and green well above blue): the bolt.
        if (r > 180 && g > 180 && b > 180) digit_bottom = std::max(digit_bottom, y);
        // White has equal channels, so its difference is 0 and it is not taken for the bolt. The
        // red background passes the red limit with 207 but fails the green one with 58, and the
        // blue background fails on red with 47.
        if (r > 140 && g > 110 && (r + g) / 2 - b > 50) {
          bolt_top = std::min(bolt_top, y);
          bolt_bottom = std::max(bolt_bottom, y);
          bolt_left = std::min(bolt_left, x);
          bolt_right = std::max(bolt_right, x);
        }
      }
    }
    // The rows must differ, not merely follow: a small row that held both digit and bolt pixels
    // would make the two values equal and fail.
    EXPECT_LT(digit_bottom, bolt_top) << "low " << low;
    EXPECT_GE(bolt_bottom - bolt_top + 1, 4) << "low " << low;
    EXPECT_GE(bolt_right - bolt_left + 1, 5) << "low " << low;
  }
  // Without charging nothing of the bolt is drawn.
  const LevelIconPixels plain = level_icon_pixels(100, false);
  // The area searched is rows 20 to 29 and columns 8 to 23. The icon is drawn without low, so both
  // its background and its white digits have a blue byte of 0xFF and 0x3A can come from neither.
  for (int y = 20; y < 30; ++y) {
    for (int x = 8; x < 24; ++x) {
      const std::size_t at = static_cast<std::size_t>((y * kLevelIconSize + x) * 4);
      EXPECT_NE(plain.bgra[at], 0x3A) << x << "," << y;  // the bolt's blue byte
    }
  }
}

}  // namespace
}  // namespace quorrel
