#include "core/fonts/font_definitions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/base/system.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// A Windows folder of its own, given through WINDIR, with the named files in its Fonts folder.
class FontsFolder : public ::testing::Test {
 protected:
  void put(std::initializer_list<const char*> names) {
    for (const char* name : names) windows.write(std::string("Fonts/") + name, name);
  }
  std::vector<std::pair<std::string, float>> registered(const FontDefinitions& d) const {
    std::vector<std::pair<std::string, float>> fonts;
    for (const RegisteredFont& font : d.fonts) fonts.emplace_back(font.name, font.offset_factor);
    return fonts;
  }

  ScratchDir windows;
  EnvOverride windir{"WINDIR", windows.str()};
};

using Names = std::vector<std::string>;
const std::string kBuiltIn(kBuiltInFont);

bool holds_name(const Names& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(FontsFolder, WithoutAnyFontTheToolkitsOwnAndASemiboldFamilyLikeItsProportional) {
  const FontDefinitions d = font_definitions(Language::Ja, Language::Ko);
  FontDefinitions expected = default_font_definitions();
  expected.semibold = expected.proportional;
  EXPECT_EQ(d, expected);
  EXPECT_EQ(d.semibold, Names{kBuiltIn});
}

TEST_F(FontsFolder, SegoeFirstAndSemiboldBeforeIt) {
  put({"segoeui.ttf", "seguisb.ttf", "YuGothM.ttc"});
  const FontDefinitions d = font_definitions(Language::En, Language::De);
  EXPECT_EQ(d.proportional, (Names{"segoeui.ttf", kBuiltIn}));
  EXPECT_EQ(d.semibold, (Names{"seguisb.ttf", "segoeui.ttf", kBuiltIn}));
  EXPECT_EQ(d.monospace, Names{kBuiltIn});
  ASSERT_NE(d.find("segoeui.ttf"), nullptr);
  EXPECT_EQ(*d.find("segoeui.ttf")->bytes, "segoeui.ttf");  // the whole file
  EXPECT_EQ(d.find("YuGothM.ttc"), nullptr);  // no East Asian language in play

  // Semibold alone still heads its family, before the toolkit's font.
  std::filesystem::remove(windows.path() / "Fonts" / "segoeui.ttf");
  EXPECT_EQ(font_definitions(Language::En, Language::En).semibold,
            (Names{"seguisb.ttf", kBuiltIn}));
}

TEST_F(FontsFolder, TheFirstCandidateThatReadsWinsWithItsOffset) {
  put({"segoeui.ttf", "meiryo.ttc", "msgothic.ttc"});
  const FontDefinitions d = font_definitions(Language::Ja, Language::En);
  EXPECT_EQ(registered(d), (std::vector<std::pair<std::string, float>>{
                               {kBuiltIn, 0.0f}, {"segoeui.ttf", 0.0f}, {"meiryo.ttc", 0.34f}}));
  EXPECT_EQ(d.proportional, (Names{"segoeui.ttf", kBuiltIn, "meiryo.ttc"}));
  EXPECT_EQ(d.semibold, (Names{"segoeui.ttf", kBuiltIn, "meiryo.ttc"}));
  EXPECT_EQ(d.monospace, (Names{kBuiltIn, "meiryo.ttc"}));
}

TEST_F(FontsFolder, UiLanguageFirstThenTheLocalesAndOneLanguageOnlyOnce) {
  put({"YuGothM.ttc", "malgun.ttf", "msjh.ttc"});
  const FontDefinitions ko_on_ja = font_definitions(Language::Ko, Language::Ja);
  EXPECT_EQ(ko_on_ja.proportional, (Names{kBuiltIn, "malgun.ttf", "YuGothM.ttc"}));
  EXPECT_EQ(ko_on_ja.semibold, (Names{kBuiltIn, "malgun.ttf", "YuGothM.ttc"}));
  EXPECT_FLOAT_EQ(ko_on_ja.find("malgun.ttf")->offset_factor, 0.16f);
  EXPECT_FLOAT_EQ(ko_on_ja.find("YuGothM.ttc")->offset_factor, 0.34f);

  const FontDefinitions ja_twice = font_definitions(Language::Ja, Language::Ja);
  EXPECT_EQ(ja_twice.proportional, (Names{kBuiltIn, "YuGothM.ttc"}));
  EXPECT_EQ(ja_twice.semibold, (Names{kBuiltIn, "YuGothM.ttc"}));
  EXPECT_EQ(ja_twice.fonts.size(), 2u);

  EXPECT_EQ(font_definitions(Language::En, Language::ZhHant).proportional,
            (Names{kBuiltIn, "msjh.ttc"}));
  EXPECT_EQ(font_definitions(Language::ZhHans, Language::En).proportional, Names{kBuiltIn});
}

TEST_F(FontsFolder, SwitchingFromJapaneseToGermanLeavesNoEastAsianFont) {
  put({"segoeui.ttf", "seguisb.ttf", "YuGothM.ttc", "malgun.ttf", "msyh.ttc", "msjh.ttc"});
  const FontDefinitions japanese = font_definitions(Language::Ja, Language::De);
  const FontDefinitions german = font_definitions(Language::De, Language::De);
  EXPECT_NE(japanese, german);
  for (const RegisteredFont& font : german.fonts) EXPECT_FALSE(is_east_asian_font(font.name));
  EXPECT_EQ(german, font_definitions(Language::En, Language::Fr));  // same files, same definitions
}

TEST_F(FontsFolder, RegisteringANameTwiceReadsOnce) {
  put({"malgun.ttf"});
  FontDefinitions d = default_font_definitions();
  const std::string folder = fonts_folder();
  EXPECT_TRUE(register_font(d, folder, "malgun.ttf", 0.16f));
  std::filesystem::remove(windows.path() / "Fonts" / "malgun.ttf");
  EXPECT_TRUE(register_font(d, folder, "malgun.ttf", 0.5f));
  EXPECT_FLOAT_EQ(d.find("malgun.ttf")->offset_factor, 0.16f);
  EXPECT_FALSE(register_font(d, folder, "gulim.ttc", 0.16f));
  EXPECT_EQ(d.fonts.size(), 2u);
}

TEST(FontsFolderPath, WindirElseCWindows) {
  {
    const EnvOverride windir("WINDIR", "D:\\Win");
    EXPECT_EQ(fonts_folder(), std::string("D:\\Win") + path_separator() + "Fonts");
  }
  const EnvOverride unset("WINDIR", std::nullopt);
  EXPECT_EQ(fonts_folder(), std::string("C:\\Windows") + path_separator() + "Fonts");
}

TEST_F(FontsFolder, ASwitchTakesTheFilesHeldAtOnceAndLeavesTheOthersToBeRead) {
  put({"segoeui.ttf", "seguisb.ttf", "YuGothM.ttc", "malgun.ttf", "gulim.ttc"});
  const FontDefinitions japanese = font_definitions(Language::Ja, Language::De);

  // Nothing to read: the very definitions a fresh assembly gives.
  FontSwitch german = switch_fonts(japanese, Language::De, Language::De);
  EXPECT_TRUE(german.unread.empty());
  EXPECT_EQ(german.definitions, font_definitions(Language::De, Language::De));

  // Files held are not read again: gone from the disk, they still serve, as the same copy.
  std::filesystem::remove(windows.path() / "Fonts" / "YuGothM.ttc");
  std::filesystem::remove(windows.path() / "Fonts" / "segoeui.ttf");
  german = switch_fonts(japanese, Language::De, Language::Ja);
  EXPECT_TRUE(german.unread.empty());
  EXPECT_EQ(german.definitions.proportional, (Names{"segoeui.ttf", kBuiltIn, "YuGothM.ttc"}));
  ASSERT_NE(german.definitions.find("YuGothM.ttc"), nullptr);
  EXPECT_EQ(german.definitions.find("YuGothM.ttc")->bytes, japanese.find("YuGothM.ttc")->bytes);

  // A font not held is left to be read; the held one that is no longer wanted draws meanwhile,
  // last in every family, with its own offset.
  const FontSwitch korean = switch_fonts(japanese, Language::Ko, Language::En);
  EXPECT_EQ(korean.unread, (Names{"malgun.ttf", "gulim.ttc"}));
  EXPECT_EQ(korean.definitions.proportional, (Names{"segoeui.ttf", kBuiltIn, "YuGothM.ttc"}));
  EXPECT_EQ(korean.definitions.semibold,
            (Names{"seguisb.ttf", "segoeui.ttf", kBuiltIn, "YuGothM.ttc"}));
  EXPECT_EQ(korean.definitions.monospace, (Names{kBuiltIn, "YuGothM.ttc"}));
  EXPECT_EQ(registered(korean.definitions).back(), (std::pair<std::string, float>{"YuGothM.ttc", 0.34f}));

  // Read in the order of trial: the first Korean font reads, so the second is not read.
  const ReadFonts files = read_unheld_fonts(korean.definitions, Language::Ko, Language::En);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].name, "malgun.ttf");
  EXPECT_FALSE(files[0].usable);  // these files hold their names, not fonts

  // Once read, the definitions for the new languages alone.
  const FontDefinitions read = finish_switch(korean.definitions, files, Language::Ko, Language::En);
  EXPECT_EQ(read.proportional, (Names{"segoeui.ttf", kBuiltIn, "malgun.ttf"}));
  EXPECT_EQ(read.semibold, (Names{"seguisb.ttf", "segoeui.ttf", kBuiltIn, "malgun.ttf"}));
  EXPECT_EQ(read.monospace, (Names{kBuiltIn, "malgun.ttf"}));
  EXPECT_EQ(read.find("YuGothM.ttc"), nullptr);
  EXPECT_EQ(*read.find("malgun.ttf")->bytes, "malgun.ttf");

  // A first candidate that is not there is tried again, while the next one held serves.
  put({"meiryo.ttc"});
  const FontDefinitions meiryo = font_definitions(Language::Ja, Language::En);
  const FontSwitch again = switch_fonts(meiryo, Language::En, Language::Ja);
  EXPECT_EQ(again.unread, (Names{"segoeui.ttf", "YuGothM.ttc"}));
  EXPECT_TRUE(holds_name(again.definitions.proportional, "meiryo.ttc"));
}

}  // namespace
}  // namespace quorrel
