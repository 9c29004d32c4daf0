/*
 * Checks how the window's fonts are merged, sized, refused and rebuilt. The AtlasTest cases bake
 * real ImGui atlases, through add_window_fonts() or through a FontBook, and look at the glyphs
 * that result. The FontBook cases follow its cycle: install() and cover() state what is wanted,
 * outdated() tells whether that differs from what was last handed out, and loader() hands it out.
 * Fonts come from installed files, from the built-in default or from tables crafted in memory.
 */
#include "ui/window/fonts.h"

#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/text/messages.h"
#include "headless.h"
#include "support/crafted_fonts.h"

namespace quorrel::ui::testing {
namespace {

// These two are read from the system; the test that needs them is skipped where either is missing.
const char kOpenSans[] = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
const char kNotoCjk[] = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// A file that cannot be read gives a font with null `bytes`, which the caller tests before use.
// The path doubles as the font's name, by which a family refers to it.
RegisteredFont file_font(const char* path, float offset) {
  std::optional<std::string> bytes = read_file(path);
  if (!bytes) return {};
  return {path, std::make_shared<const std::string>(std::move(*bytes)), offset};
}

// The order of the vector is the order of preference. Regular and semibold get the same list, so a
// test need not care which of the two a size draws from.
FontDefinitions family(std::vector<RegisteredFont> fonts) {
  FontDefinitions d;
  for (const RegisteredFont& font : fonts) {
    d.fonts.push_back(font);
    d.proportional.push_back(font.name);
  }
  d.semibold = d.proportional;
  return d;
}

// The same characters go into each set: the Latin ones plus those of `text`.
WindowGlyphs glyphs_of(const char* text) {
  GlyphSet set = latin_glyphs();
  set.add_text(text);
  return {set, set, set, set, set, set, set};
}

class AtlasTest : public ::testing::Test {
 protected:
  // Clear() frees the fonts of the previous build, so any ImFont or glyph pointer from it is dead
  // afterwards. Tests that compare two builds therefore copy the numbers out first. The metrics
  // exist only once Build() has run, as adding a font merely registers it.
  WindowFonts build(const FontBuild& what, float pixels_per_point = 1.0f) {
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    const WindowFonts fonts = add_window_fonts(atlas, pixels_per_point, what);
    EXPECT_TRUE(atlas.Build());
    return fonts;
  }
  Headless ui;
};

TEST_F(AtlasTest, TheFirstFontOfAFamilyWinsAGlyphSeveralHoldAndAllShareOneBaseline) {
  const RegisteredFont open = file_font(kOpenSans, 0.0f);
  const RegisteredFont cjk = file_font(kNotoCjk, 0.34f);
  if (!open.bytes || !cjk.bytes) GTEST_SKIP() << "the stand-in fonts are not installed here";
  // The three bytes encode U+65E5, the code point looked up below.
  const char* text = "\xE6\x97\xA5";  // 日, only in the East Asian font

  const WindowFonts open_only = build({family({open}), glyphs_of(text)});
  const float open_a = open_only.body->FindGlyph('A')->AdvanceX;
  const float open_ascent = open_only.body->Ascent;
  const float cjk_a = build({family({cjk}), glyphs_of(text)}).body->FindGlyph('A')->AdvanceX;
  // With equal widths the later checks could not tell which font supplied the letter.
  ASSERT_NE(open_a, cjk_a);

  WindowFonts fonts = build({family({open, cjk}), glyphs_of(text)});
  EXPECT_EQ(fonts.body->FindGlyph('A')->AdvanceX, open_a);
  // The plain FindGlyph() would return the fallback glyph for a missing character and hide the
  // gap.
  EXPECT_EQ(fonts.body->FindGlyphNoFallback(0x65E5) != nullptr, true);
  const float merged_top = fonts.body->FindGlyph(0x65E5)->Y0;
  fonts = build({family({cjk, open}), glyphs_of(text)});
  EXPECT_EQ(fonts.body->FindGlyph('A')->AdvanceX, cjk_a);

  // The glyph keeps its height above the baseline that the family's first font sets: East
  // Asian text sits on the line of the Latin text beside it, its offset factor notwithstanding.
  RegisteredFont natural = cjk;
  natural.offset_factor = 0.0f;
  fonts = build({family({natural}), glyphs_of(text)});
  // Y grows downwards and Ascent is the distance from the line's top to its baseline, so a top
  // edge above the baseline gives a negative number: Y0 of 3 with an ascent of 15 gives -12. Added
  // to the first font's ascent, it predicts where the merged glyph starts.
  const float above_baseline = fonts.body->FindGlyph(0x65E5)->Y0 - fonts.body->Ascent;
  EXPECT_NEAR(merged_top, open_ascent + above_baseline, 1.0f);
}

TEST_F(AtlasTest, EverySizeAtTheDisplayScale) {
  // A scale of 1.5 turns the body's 14.5 points into 21.75 pixels; the sizes are multiplied, not
  // rounded.
  const WindowFonts fonts = build({default_font_definitions(), glyphs_of("")}, 1.5f);
  EXPECT_FLOAT_EQ(fonts.body->FontSize, 14.5f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.small->FontSize, 12.0f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.kind_label->FontSize, 11.0f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.banner_title->FontSize, 14.5f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.device_name->FontSize, 16.0f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.heading->FontSize, 20.0f * 1.5f);
  EXPECT_FLOAT_EQ(fonts.level->FontSize, 22.0f * 1.5f);
  EXPECT_EQ(ImGui::GetIO().Fonts->Fonts[0], fonts.body);  // ImGui's default font
}

TEST_F(AtlasTest, AFileThatIsNoFontIsLeftOutOfItsFamily) {
  FontDefinitions d = default_font_definitions();
  d.fonts.push_back({"segoeui.ttf", std::make_shared<const std::string>("not a font"), 0.0f});
  // First in the family, the broken file would be asked for a glyph before the others. Semibold is
  // copied after the insertion so that it holds the file too.
  d.proportional.insert(d.proportional.begin(), "segoeui.ttf");
  d.semibold = d.proportional;
  const WindowFonts fonts = build({d, glyphs_of("")});
  ASSERT_NE(fonts.body, nullptr);
  EXPECT_NE(fonts.body->FindGlyphNoFallback('A'), nullptr);  // from ImGui's own font
}

// Fonts the check refuses and a symbol font, which passes it but which ImGui declines, making
// the whole atlas fail: each is left out, and the window draws with the fonts that remain.
TEST_F(AtlasTest, AFontThatCannotBeReadOrThatImGuiDeclinesIsLeftOutAndTheRestDraws) {
  using namespace quorrel::testing;
  const std::string empty_tables = six_empty_tables_font();
  FontTables cff_and_glyf = truetype_tables();
  cff_and_glyf.erase("loca");
  cff_and_glyf["CFF "] = cff_table();
  FontTables symbol = truetype_tables();
  // Platform 3 with encoding 0 marks a symbol character map in OpenType. The font reader within
  // ImGui looks for a Unicode map, finds none and gives up on the font.
  symbol["cmap"] = cmap_table(3, 0);
  const std::vector<std::pair<const char*, std::string>> refused = {
      {"six empty tables", empty_tables},
      {"collection of version 3.0", collection(truetype_tables(), 0x00030000)},
      {"collection of 0x80000000 faces", collection(truetype_tables(), 0x00010000, 0x80000000)},
      {"CFF and glyf without loca", sfnt(0x00010000, cff_and_glyf)},
      {"symbol font", sfnt(0x00010000, symbol)},
  };
  const auto first_in_family = [](const std::string& bytes) {
    FontDefinitions d = default_font_definitions();
    d.fonts.push_back({"segoeui.ttf", std::make_shared<const std::string>(bytes), 0.0f});
    d.proportional.insert(d.proportional.begin(), "segoeui.ttf");
    d.semibold = d.proportional;
    return d;
  };
  for (const auto& [name, bytes] : refused) {
    // A new book for each case, so no verdict or glyph carries over from the font before.
    FontBook book;
    const Language en[] = {Language::En, Language::En};
    book.install(first_in_family(bytes), en);
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    atlas.Clear();
    // loader() returns a function that adds the fonts to the atlas; building it is left to the
    // caller. fonts() is read after that, as the pointers belong to this atlas.
    book.loader()(atlas, 1.0f);
    ASSERT_TRUE(atlas.Build()) << name;
    for (int frame = 0; frame < 2; ++frame) {  // a new window shows from its second frame
      ui.frame([&] {
        ImGui::Begin("fonts");
        ImGui::PushFont(book.fonts().heading);
        ImGui::TextUnformatted("Bluetooth");
        ImGui::PopFont();
        ImGui::End();
      });
    }
    // Finding the run proves that its glyphs were baked and drawn, since the texts are read back
    // from the vertices.
    const std::optional<DrawnText> drawn = ui.exact_text("Bluetooth");
    ASSERT_TRUE(drawn.has_value()) << name;
    EXPECT_EQ(drawn->font, book.fonts().heading) << name;
  }

  // A font ImGui takes stays in: the same family with a sound file draws its glyph.
  FontBook book;
  const Language en[] = {Language::En, Language::En};
  book.install(first_in_family(truetype_font()), en);
  ASSERT_NE(book.wanted(), nullptr);
  // install() alone settles this, as no loader has run. The names come in the order of `fonts`,
  // where the file was added last, not of the family, where it is first.
  EXPECT_EQ(book.wanted()->accepted, (std::vector<std::string>{"ProggyClean.ttf", "segoeui.ttf"}));
}

TEST(FontAcceptance, TakesTheVerdictOfTheCheckMadeWhereTheFileWasRead) {
  const auto font = [] { return std::make_shared<const std::string>(quorrel::testing::truetype_font()); };
  FontAcceptance acceptance;
  const auto checked = font();
  // The bytes are those of a sound font, and the check after next shows that such a font is
  // accepted. The refusal can therefore come only from the verdict noted here.
  acceptance.note_checked({"checked.ttf", checked, false});
  EXPECT_FALSE(acceptance.accepts({"checked.ttf", checked, 0.0f}));
  EXPECT_TRUE(acceptance.accepts({"other.ttf", font(), 0.0f}));  // a file not checked yet is
}

TEST(FontBook, RebuildsOnlyForNewDefinitionsLanguagesOrCharacters) {
  FontBook book;
  const Language en[] = {Language::En, Language::En};
  book.install(default_font_definitions(), en);
  EXPECT_TRUE(book.outdated());
  // Calling loader() is enough to count as up to date; the function it returns is not run here.
  book.loader();
  EXPECT_FALSE(book.outdated());

  book.install(default_font_definitions(), en);  // equal definitions change nothing
  EXPECT_FALSE(book.outdated());

  Device mouse;
  mouse.name = "Maus";
  book.cover({mouse});
  EXPECT_TRUE(book.outdated());  // the name's font bakes the names only
  book.loader();
  book.cover({mouse});
  // The letters s, a and u all occur in "Maus", so a different name still asks for no new glyph.
  mouse.name = "sau";
  book.cover({mouse});
  EXPECT_FALSE(book.outdated());  // nothing new to bake
  mouse.name = "Мышь";
  book.cover({mouse});
  EXPECT_TRUE(book.outdated());
  ASSERT_NE(book.wanted(), nullptr);
  EXPECT_TRUE(book.wanted()->glyphs.device_name.covers("Мышь"));
  // Clears the outdated state, so that the next one must come from the change of language.
  book.loader();

  const Language ja[] = {Language::Ja, Language::En};
  book.install(default_font_definitions(), ja);
  EXPECT_TRUE(book.outdated());
  EXPECT_TRUE(book.wanted()->glyphs.body.covers(messages_for(Language::Ja).scanning));
  EXPECT_TRUE(book.wanted()->glyphs.body.covers("Мышь"));  // names seen stay baked
}

}  // namespace
}  // namespace quorrel::ui::testing
