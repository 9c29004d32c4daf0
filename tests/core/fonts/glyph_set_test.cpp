/*
 * Checks which characters a set collects from UTF-8 text and how it turns them into ranges, then
 * how window_glyphs divides characters among the fonts of a window. The set tests feed short
 * strings and read back code points, ranges and coverage. The last test passes two languages and
 * some device names through window_glyphs, then asks each font both for texts it must cover and
 * for characters it must lack.
 */
#include "core/fonts/glyph_set.h"

#include <gtest/gtest.h>

#include "core/text/alert_messages.h"
#include "core/text/battery_messages.h"
#include "core/text/messages.h"

namespace quorrel {
namespace {

TEST(GlyphSet, KeepsEachCharacterOnceInOrderAndGivesInclusiveRanges) {
  GlyphSet set;
  set.add_text("cab");
  // The literal is split because a hex escape takes in every hex digit that follows, so the final
  // a would otherwise become part of \xA9.
  set.add_text("z\xC3\xA9" "a");  // z, é, a again
  EXPECT_EQ(set.code_points(), (std::vector<char16_t>{u'a', u'b', u'c', u'z', u'\u00E9'}));
  // Ranges are first and last pairs closed by a 0: a to c merge into one pair, while z and é each
  // stand as both ends of their own.
  EXPECT_EQ(set.ranges(), (std::vector<std::uint16_t>{'a', 'c', 'z', 'z', 0xE9, 0xE9, 0}));
  EXPECT_EQ(GlyphSet().ranges(), std::vector<std::uint16_t>{0});
}

TEST(GlyphSet, CharactersBeyondSixteenBitsAreNotBakedAndNotAskedFor) {
  GlyphSet set;
  set.add_text("A\xF0\x9F\x8E\xA7");  // A and a headphone emoji
  EXPECT_EQ(set.code_points(), std::vector<char16_t>{u'A'});
  // The emoji is U+1F3A7, above 0xFFFF, so covers passes over it; B fits in 16 bits and was never
  // added, so it counts as missing.
  EXPECT_TRUE(set.covers("A\xF0\x9F\x8E\xA7"));
  EXPECT_FALSE(set.covers("AB"));
}

TEST(GlyphSet, LatinIsPrintableAsciiLatin1AndTheEllipsis) {
  const GlyphSet latin = latin_glyphs();
  EXPECT_TRUE(latin.contains(U' ') && latin.contains(U'~') && latin.contains(U'\u00A0') &&
              latin.contains(U'\u00FF') && latin.contains(U'\u00B7') && latin.contains(U'\u2026'));
  EXPECT_FALSE(latin.contains(U'\x7F') || latin.contains(U'\x9F') || latin.contains(U'\u0100'));
  // 95 for 0x20 to 0x7E, 96 for 0xA0 to 0xFF, and 1 for U+2026.
  EXPECT_EQ(latin.code_points().size(), 95u + 96u + 1u);
}

TEST(GlyphSet, EachFontGetsWhatItDraws) {
  GlyphSet names;
  // Ŝ is U+015C, outside Latin-1, so finding it in a font shows that the device names reached that
  // font.
  names.add_text("Ærø Ŝpeaker");
  const Language languages[] = {Language::Ja, Language::Ko};
  const WindowGlyphs glyphs = window_glyphs(languages, names);
  const Messages& ja = messages_for(Language::Ja);
  const Messages& ko = messages_for(Language::Ko);

  for (const std::string_view text : all_texts(ja)) EXPECT_TRUE(glyphs.body.covers(text)) << text;
  for (const std::string_view text : all_texts(ko)) EXPECT_TRUE(glyphs.body.covers(text)) << text;
  for (const Language language : languages) {
    for (const std::string_view text : all_texts(battery_messages_for(language))) {
      EXPECT_TRUE(glyphs.body.covers(text)) << text;
    }
    for (const std::string_view text : all_alert_texts(alert_messages_for(language))) {
      EXPECT_TRUE(glyphs.body.covers(text)) << text;
    }
  }
  for (const Language language : kAllLanguages) {
    EXPECT_TRUE(glyphs.body.covers(language_display_name(language)));
  }
  EXPECT_TRUE(glyphs.body.covers("Ŝ") && glyphs.device_name.covers("Ŝ"));
  EXPECT_FALSE(glyphs.heading.covers("Ŝ") || glyphs.level.covers("Ŝ"));

  EXPECT_TRUE(glyphs.kind_label.covers(ja.kind_gamepad) && glyphs.kind_label.covers(ko.kind_mouse));
  EXPECT_TRUE(glyphs.banner_title.covers(ja.low_battery) && glyphs.banner_title.covers(ko.low_battery));
  EXPECT_TRUE(glyphs.heading.covers(ja.devices_heading) && glyphs.heading.covers(ko.devices_heading));
  // The other fonts hold their own texts only, with the fallback and the ellipsis.
  EXPECT_TRUE(glyphs.level.covers("0123456789% ?\u2026"));
  EXPECT_TRUE(glyphs.level.covers("~")) << "an approximate headline";
  // covers fails on a single missing character, so one letter is enough to show that a font was
  // not given all of ASCII.
  EXPECT_FALSE(glyphs.level.covers("A") || glyphs.heading.covers("x"));
  EXPECT_TRUE(glyphs.small.covers("v0.1.0 (dev)"));
  // The level chart's day marks, in the small size.
  EXPECT_TRUE(glyphs.small.covers(relative_time(ja, 0)) && glyphs.small.covers(relative_time(ko, 0)));
  EXPECT_TRUE(glyphs.small.covers(relative_time(ja, 6 * 86400)) &&
              glyphs.small.covers(relative_time(ko, 6 * 86400)));
  EXPECT_FALSE(glyphs.small.covers("\u00E9"));
  EXPECT_TRUE(glyphs.device_name.covers("Ærø Ŝpeaker\u2026"));
  EXPECT_FALSE(glyphs.device_name.covers("x"));
  EXPECT_FALSE(glyphs.kind_label.covers(ja.refresh));

  // A language not in play brings none of its own characters.
  EXPECT_FALSE(glyphs.body.covers(messages_for(Language::ZhHant).devices_heading));
  const Language english[] = {Language::En};
  EXPECT_FALSE(window_glyphs(english, {}).body.covers(ja.refresh));
}

}  // namespace
}  // namespace quorrel
