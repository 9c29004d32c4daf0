#pragma once
// The window's fonts in ImGui: each family of the font definitions becomes a chain of merged
// ImGui fonts at every size the window draws, baked with only the characters it can draw.

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/devices/device.h"
#include "core/fonts/font_definitions.h"
#include "core/fonts/glyph_set.h"
#include "core/text/language.h"
#include "imgui.h"

namespace quorrel::ui {

// Valid until the atlas is cleared.
struct WindowFonts {
  ImFont* body = nullptr;          // proportional at the body (and button) size
  ImFont* small = nullptr;         // proportional at the small size
  ImFont* kind_label = nullptr;    // semibold at the UI language's kind label size
  ImFont* banner_title = nullptr;  // semibold at the body size
  ImFont* device_name = nullptr;   // semibold 16
  ImFont* heading = nullptr;       // semibold at the heading size
  ImFont* level = nullptr;         // semibold 22
};

// Which registered fonts the atlas can take: those whose file passes the check and that ImGui
// then loads (it declines a symbol font, and then builds no atlas at all). Each file is looked
// at once, however many builds use it.
class FontAcceptance {
 public:
  bool accepts(const RegisteredFont& font);
  // The file check's verdict on a file, reached where it was read.
  void note_checked(const ReadFont& file);
  // Forgets the files that are no longer registered.
  void keep_only(const FontDefinitions& definitions);

 private:
  using Verdicts = std::vector<std::pair<std::shared_ptr<const std::string>, bool>>;
  Verdicts checked_;
  Verdicts known_;
};

// Everything one build of the atlas needs; the atlas points into it until it is cleared.
struct FontBuild {
  FontBuild(FontDefinitions definitions, WindowGlyphs glyphs);
  FontBuild(FontDefinitions definitions, WindowGlyphs glyphs, FontAcceptance& acceptance);

  FontDefinitions definitions;
  WindowGlyphs glyphs;
  // The registered fonts the atlas takes; the others are left out of their families.
  std::vector<std::string> accepted;
  float kind_label_size = 11.0f;  // points, for the UI language's script
  // The glyph sets in the form ImGui reads them, when it builds.
  struct Ranges {
    std::vector<std::uint16_t> body, small, kind_label, banner_title, device_name, heading, level;
  } ranges;

 private:
  FontBuild(FontDefinitions definitions, WindowGlyphs glyphs, FontAcceptance* acceptance);
};

// Adds the window's fonts to a cleared atlas, sizes in pixels at this scale.
WindowFonts add_window_fonts(ImFontAtlas& atlas, float pixels_per_point, const FontBuild& build);

// The fonts wanted and the fonts built. The shell builds the atlas between frames through the
// loader; a change of definitions, languages or device names takes effect from the next frame.
class FontBook {
 public:
  using Loader = std::function<void(ImFontAtlas& atlas, float pixels_per_point)>;

  // Takes new definitions for these languages (UI language first). The same definitions for
  // the same languages change nothing.
  void install(FontDefinitions definitions, std::span<const Language> languages);
  // Switches to these languages (UI language first) at once, with the font files already held:
  // the glyphs of the new languages are baked from the next frame on. Gives the files still to
  // be read, none when every font wanted is held.
  std::vector<std::string> switch_languages(std::span<const Language> languages);
  // The files read for the latest switch, to these languages.
  void finish_switch(const ReadFonts& read, std::span<const Language> languages);
  // Device names with characters the fonts lack make the next build bake those too.
  void cover(const std::vector<Device>& devices);

  // Whether the atlas lags behind what is wanted.
  bool outdated() const { return wanted_ != submitted_; }
  // Builds what is wanted now into a cleared atlas; keeps what it builds from alive.
  Loader loader();

  const WindowFonts& fonts() const { return fonts_; }
  const FontBuild* wanted() const { return wanted_.get(); }
  const FontDefinitions& definitions() const { return definitions_; }

 private:
  void want();

  FontDefinitions definitions_;
  std::vector<Language> languages_;
  GlyphSet names_;
  FontAcceptance acceptance_;
  std::shared_ptr<const FontBuild> wanted_;
  std::shared_ptr<const FontBuild> submitted_;
  WindowFonts fonts_;
};

}  // namespace quorrel::ui
