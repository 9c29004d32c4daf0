/*
 * Holds the text helpers to hand-computed results: UTF-8 and UTF-16 validity, conversion both
 * ways, trimming and lower-casing. The validity checks only report malformed input, while
 * conversion and lower-casing put U+FFFD in its place and carry on. Most inputs are spelled as
 * byte escapes, so the expected code units can be counted by hand. The tests share no state and
 * run in any order.
 */
#include "core/text/text.h"

#include <gtest/gtest.h>

#include "core/text/unicode_lower.h"

namespace quorrel {
namespace {

TEST(Utf8, ValidityFollowsTheStandard) {
  EXPECT_TRUE(is_valid_utf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xA7"));
  // In order: a byte UTF-8 never uses, overlong forms of "/" in two and three bytes, the surrogate
  // U+D800, U+110000 just past the last code point, a cut-off sequence, a stray continuation byte
  // and another cut-off sequence.
  for (const char* bad : {"\xFF", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                          "\xC3", "\x80", "\xE2\x82"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  }
}

TEST(Utf16, ConversionReplacesWhatIsInvalid) {
  EXPECT_EQ(utf8_to_utf16("a\xC3\xA9\xF0\x9F\x8E\xA7"), u"a\u00E9\U0001F3A7");
  EXPECT_EQ(utf16_to_utf8(u"a\u00E9\U0001F3A7"), "a\xC3\xA9\xF0\x9F\x8E\xA7");
  const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
  EXPECT_EQ(utf16_to_utf8(lone), "x\xEF\xBF\xBDy\xEF\xBF\xBD");
  EXPECT_FALSE(is_valid_utf16(lone));
  EXPECT_EQ(utf8_to_utf16("\xFF"), u"\uFFFD");
  EXPECT_EQ(utf16_length("a\xF0\x9F\x8E\xA7"), 3u);
}

TEST(Trim, RemovesUnicodeWhiteSpaceAtBothEnds) {
  EXPECT_EQ(trim_unicode_whitespace(" \t\n\xE3\x80\x80[ ]\xC2\xA0\xE2\x80\xA8 "), "[ ]");
  EXPECT_EQ(trim_unicode_whitespace("\xE2\x80\x8B"), "\xE2\x80\x8B");  // zero width space is not white
  EXPECT_EQ(trim_unicode_whitespace(" \xC2\x85 "), "");
  for (const char* white : {"\t", "\n", "\v", "\f", "\r", " "}) {
    const std::string one(white);
    EXPECT_EQ(trim_unicode_whitespace(one + "x" + one), "x") << int(one[0]);
  }
  EXPECT_EQ(trim_unicode_whitespace("\x08x\x0E"), "\x08x\x0E");  // the neighbours stay
}

struct LowerCase {
  const char* input;
  const char* expected;
};

class UnicodeLower : public ::testing::TestWithParam<LowerCase> {};

TEST_P(UnicodeLower, MapsFully) { EXPECT_EQ(to_lower_unicode(GetParam().input), GetParam().expected); }

// The last case splits its literals because a hex escape takes every hex digit that follows:
// "\xFFB" would be one escape, not 0xFF and then B.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnicodeLower,
    ::testing::Values(LowerCase{"Travel MOUSE 42", "travel mouse 42"},
                      LowerCase{"ÄÖÜ ÉÈ Ÿ", "äöü éè ÿ"},
                      LowerCase{"İstanbul", "i\xCC\x87stanbul"},   // lengthens the text
                      LowerCase{"ΟΔΟΣ ΟΔΟΣ.", "οδος οδος."},       // final sigma
                      LowerCase{"ΣΑ Σ", "σα σ"},                    // not final: no cased letter before
                      LowerCase{"ΑΣ'Α", "ασ'α"},                    // case-ignorable then a letter
                      LowerCase{"ДЖОЙСТИК Ǆ", "джойстик ǆ"},
                      LowerCase{"Ꭰ 𐐀 Ａ", "ꭰ 𐐨 ａ"},               // Cherokee, Deseret, full width
                      LowerCase{"ẞ K Ω", "ß k ω"},                 // capital sharp s, Kelvin, Ohm
                      LowerCase{"日本語", "日本語"},
                      LowerCase{"a\xFF" "B", "a\xEF\xBF\xBD" "b"}));

}  // namespace
}  // namespace quorrel
