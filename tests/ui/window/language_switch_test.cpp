// A change of language in the running window: the fonts already held draw the new language from
// the very next frame, without waiting for any file to be read.
#include <gtest/gtest.h>

#include <map>

#include "core/base/system.h"
#include "core/text/messages.h"
#include "window_fixture.h"

namespace quorrel::ui::testing {
namespace {

// The open fonts that stand in for the Windows ones, under the Windows names.
class StandIns {
 public:
  // All three files must load before any name is entered. If one is missing the map stays empty,
  // which is what ready() reports, so a partial set is never used.
  StandIns() {
    const auto load = [](const char* path) -> std::shared_ptr<const std::string> {
      std::optional<std::string> bytes = read_file(path);
      return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
    };
    const auto sans = load("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf");
    const auto semibold = load("/usr/share/fonts/truetype/open-sans/OpenSans-Semibold.ttf");
    const auto cjk = load("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
    if (!sans || !semibold || !cjk) return;
    // The four CJK names share one string, so the large collection is in memory once.
    files_ = {{"segoeui.ttf", sans}, {"seguisb.ttf", semibold}, {"YuGothM.ttc", cjk},
              {"malgun.ttf", cjk},   {"msyh.ttc", cjk},         {"msjh.ttc", cjk}};
  }
  bool ready() const { return !files_.empty(); }
  // The returned function captures this object, so it must not be called after the object is gone.
  // An unknown name gives null.
  FontFiles files() const {
    return [this](std::string_view name) -> std::shared_ptr<const std::string> {
      const auto found = files_.find(std::string(name));
      return found == files_.end() ? nullptr : found->second;
    };
  }

 private:
  std::map<std::string, std::shared_ptr<const std::string>> files_;
};

// The characters of every language that a font holds, as ImGui finds them in it.
GlyphSet held_by(const RegisteredFont& font, const GlyphSet& wanted) {
  // ImGui keeps only a pointer to the ranges, so this vector has to live until Build() is done.
  const std::vector<std::uint16_t> ranges = wanted.ranges();
  ImFontAtlas atlas;
  ImFontConfig config;
  config.SizePixels = 13.0f;
  config.GlyphRanges = reinterpret_cast<const ImWchar*>(ranges.data());
  ImFont* imgui_font = nullptr;
  if (font.bytes) {
    config.FontData = const_cast<char*>(font.bytes->data());
    config.FontDataSize = static_cast<int>(font.bytes->size());
    // The shared string owns the buffer. With ImGui's default of true the atlas would free it as
    // its own memory.
    config.FontDataOwnedByAtlas = false;
    imgui_font = atlas.AddFont(&config);
  } else {
    // A font without bytes stands for ImGui's built-in one.
    imgui_font = atlas.AddFontDefault(&config);
  }
  GlyphSet held;
  // A failed build leaves the set empty, so the font counts as covering nothing.
  if (!atlas.Build()) return held;
  for (const char16_t c : wanted.code_points()) {
    // FindGlyph would answer with the fallback glyph for a missing character, and every character
    // would then seem held.
    if (imgui_font->FindGlyphNoFallback(c) != nullptr) held.add(c);
  }
  return held;
}

class LanguageSwitch : public WindowTest {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running on a machine without the fonts.
    if (!stand_ins.ready()) GTEST_SKIP() << "the stand-in fonts are not installed here";
    snapshot.scanned = true;
    snapshot.devices = {
        device("a", "Mouse A", DeviceKind::mouse, true, BatteryState::make_level(12)),
        device("b", "Headset B", DeviceKind::headphones, false, BatteryState::unreadable(), 60,
               now - 4000),
        device("c", "Pad C", DeviceKind::gamepad, true, BatteryState::not_reported()),
    };
  }
  // What the fonts held cover of a language's texts.
  GlyphSet covered(const FontDefinitions& held, const GlyphSet& wanted) {
    // The union over all held fonts: a character counts as covered if any one of them has it.
    GlyphSet all;
    for (const RegisteredFont& font : held.fonts) {
      const auto known = coverage.find(font.bytes.get());
      if (known == coverage.end()) {
        all.add_all(coverage[font.bytes.get()] = held_by(font, wanted));
      } else {
        all.add_all(known->second);
      }
    }
    return all;
  }

  StandIns stand_ins;
  // Keyed by the address of the font's bytes, null for the built-in font, since building an atlas
  // for each pair would be slow. The key leaves out the wanted set, so each call in a test must
  // pass the same one.
  std::map<const std::string*, GlyphSet> coverage;
};

TEST_F(LanguageSwitch, NoFrameAfterASwitchDrawsACharacterThatAFontHeldCovers) {
  GlyphSet every_text;
  for (const Language language : kAllLanguages) every_text.add_all(window_glyphs(std::array{language}, {}).body);
  for (const Language locale : {Language::En, Language::Ja}) {
    for (const Language from : kAllLanguages) {
      for (const Language to : kAllLanguages) {
        if (from == to) continue;
        const std::string pair = std::string(language_code(from)) + " to " +
                                 std::string(language_code(to)) + " on " +
                                 std::string(language_code(locale));
        const Language before[] = {from, locale};
        fonts.install(font_definitions(from, locale, stand_ins.files()), before);
        // Taken before the switch, so that coverage is judged by the fonts of the old language
        // alone.
        const FontDefinitions held = fonts.definitions();

        // The chooser's change, as the application makes it; the frames before any read.
        const Language after[] = {to, locale};
        // The switch comes before the frame and nothing is installed in between, so the frame has
        // only the held fonts to draw from.
        fonts.switch_languages(after);
        state.language = to;
        state.messages = &messages_for(to);
        frame();

        const Messages& m = messages_for(to);
        const GlyphSet can = covered(held, every_text);
        GlyphSet texts;
        for (const std::string_view text : all_texts(m)) texts.add_text(text);
        // One uncovered character among all the messages turns off the check of the whole window
        // below.
        bool all_covered = true;
        for (const char16_t c : texts.code_points()) all_covered = all_covered && can.contains(c);
        // Each text is paired with a font of its own role, because a glyph present in the body
        // font may still be absent from the heading's.
        for (const auto& [font, text] :
             {std::pair{ui.fonts().heading, m.devices_heading}, {ui.fonts().banner_title, m.low_battery},
              {ui.fonts().kind_label, m.kind_mouse}, {ui.fonts().body, m.no_battery_report},
              {ui.fonts().body, m.off_or_out_of_range}}) {
          GlyphSet characters;
          characters.add_text(text);
          for (const char16_t c : characters.code_points()) {
            // A character that no held font has cannot be drawn yet, so it is passed over.
            if (can.contains(c)) {
              EXPECT_NE(font->FindGlyphNoFallback(c), nullptr)
                  << pair << ": U+" << std::hex << int(c) << " of \"" << text << "\"";
            }
          }
        }
        if (all_covered) {
          // Shows that the window was drawn in the new language; with no texts at all the loop
          // below would pass unnoticed.
          ASSERT_TRUE(ui.text(std::string(m.devices_heading)).has_value()) << pair;
          for (const DrawnText& drawn : ui.texts()) {
            EXPECT_EQ(drawn.text.find('?'), std::string::npos) << pair << ": " << drawn.text;
          }
        }
        // EXPECT does not stop the test, so this ends it at the first failing pair instead of
        // repeating the failure. Three languages would already give 2 x 3 x 2 = 12 pairs.
        if (HasFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace quorrel::ui::testing
