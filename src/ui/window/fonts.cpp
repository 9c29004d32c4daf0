#include "ui/window/fonts.h"

#include <algorithm>
#include <string>

#include "core/fonts/font_file.h"
#include "ui/window/looks.h"

namespace quorrel::ui {
namespace {

static_assert(sizeof(ImWchar) == sizeof(std::uint16_t), "glyph ranges are 16-bit");

const ImWchar* ranges_of(const std::vector<std::uint16_t>& ranges) {
  return reinterpret_cast<const ImWchar*>(ranges.data());
}

// ImGui copies font data it does not own into every font it adds: a 20 MB East Asian collection
// merged into each of the window's sizes would be held many times over. The atlas points into
// the definitions' one copy instead, which the loader that built it keeps alive.
ImFont* add_shared_font(ImFontAtlas& atlas, const ImFontConfig& config) {
  if (!config.MergeMode) atlas.Fonts.push_back(IM_NEW(ImFont));
  atlas.ConfigData.push_back(config);
  ImFontConfig& added = atlas.ConfigData.back();
  added.DstFont = atlas.Fonts.back();
  added.FontDataOwnedByAtlas = false;
  if (added.DstFont->EllipsisChar == static_cast<ImWchar>(-1)) {
    added.DstFont->EllipsisChar = config.EllipsisChar;
  }
  atlas.TexReady = false;
  atlas.ClearTexData();
  return added.DstFont;
}

// One family at one size: its fonts merged in family order. ImGui keeps the first glyph it
// finds for a character, so the family's order decides which font draws it.
ImFont* add_family(ImFontAtlas& atlas, const FontDefinitions& definitions,
                   const std::vector<std::string>& accepted,
                   const std::vector<std::string>& family, float pixels,
                   const std::vector<std::uint16_t>& ranges) {
  ImFont* font = nullptr;
  for (const std::string& name : family) {
    const RegisteredFont* registered = definitions.find(name);
    if (registered == nullptr) continue;
    ImFontConfig config;
    config.MergeMode = font != nullptr;
    config.SizePixels = pixels;
    config.GlyphRanges = ranges_of(ranges);
    // Horizontal oversampling sharpens small Latin text; the many large strokes of East Asian
    // scripts gain little from it and would triple their share of the texture.
    config.OversampleH = is_east_asian_font(registered->name) ? 1 : 2;
    config.OversampleV = 1;
    if (std::find(accepted.begin(), accepted.end(), name) == accepted.end()) continue;
    if (!registered->bytes) {
      ImFont* added = atlas.AddFontDefault(&config);
      if (font == nullptr) font = added;
      continue;
    }
    config.FontNo = 0;
    config.FontData = const_cast<char*>(registered->bytes->data());
    config.FontDataSize = static_cast<int>(registered->bytes->size());
    // No glyph offset: ImGui seats every merged font on the first font's baseline, the very
    // alignment the East Asian fonts' offset factors are for where each font sits by its own
    // ascent. Shifted by them again, Japanese text would hang a third of its size below the
    // Latin text beside it.
    ImFont* added = add_shared_font(atlas, config);
    if (font == nullptr) font = added;
  }
  if (font == nullptr) {
    // A family whose every font is missing or unusable still draws, with ImGui's own font.
    ImFontConfig config;
    config.SizePixels = pixels;
    config.GlyphRanges = ranges_of(ranges);
    font = atlas.AddFontDefault(&config);
  }
  return font;
}

// ImGui's own loading of the font, in an atlas of its own: one glyph is enough to learn whether
// it takes the file.
bool imgui_loads(const std::string& bytes) {
  static const ImWchar kSpace[] = {0x20, 0x20, 0};
  ImFontAtlas scratch;
  ImFontConfig config;
  config.FontData = const_cast<char*>(bytes.data());
  config.FontDataSize = static_cast<int>(bytes.size());
  config.FontDataOwnedByAtlas = false;
  config.SizePixels = 13.0f;
  config.GlyphRanges = kSpace;
  scratch.AddFont(&config);
  return scratch.Build();
}

}  // namespace

bool FontAcceptance::accepts(const RegisteredFont& font) {
  if (!font.bytes) return true;  // ImGui's own font
  for (const auto& [bytes, accepted] : known_) {
    if (bytes == font.bytes) return accepted;
  }
  const auto checked = std::find_if(checked_.begin(), checked_.end(),
                                    [&](const auto& entry) { return entry.first == font.bytes; });
  const bool usable = checked != checked_.end() ? checked->second : is_usable_font(*font.bytes);
  const bool accepted = usable && imgui_loads(*font.bytes);
  known_.emplace_back(font.bytes, accepted);
  return accepted;
}

void FontAcceptance::note_checked(const ReadFont& file) {
  if (file.bytes) checked_.emplace_back(file.bytes, file.usable);
}

void FontAcceptance::keep_only(const FontDefinitions& definitions) {
  const auto gone = [&](const auto& entry) {
    return std::none_of(definitions.fonts.begin(), definitions.fonts.end(),
                        [&](const RegisteredFont& font) { return font.bytes == entry.first; });
  };
  std::erase_if(known_, gone);
  std::erase_if(checked_, gone);
}

FontBuild::FontBuild(FontDefinitions definitions_in, WindowGlyphs glyphs_in)
    : FontBuild(std::move(definitions_in), std::move(glyphs_in), nullptr) {}

FontBuild::FontBuild(FontDefinitions definitions_in, WindowGlyphs glyphs_in,
                     FontAcceptance& acceptance)
    : FontBuild(std::move(definitions_in), std::move(glyphs_in), &acceptance) {}

FontBuild::FontBuild(FontDefinitions definitions_in, WindowGlyphs glyphs_in,
                     FontAcceptance* known)
    : definitions(std::move(definitions_in)), glyphs(std::move(glyphs_in)) {
  FontAcceptance fresh;
  FontAcceptance& acceptance = known != nullptr ? *known : fresh;
  for (const RegisteredFont& font : definitions.fonts) {
    if (acceptance.accepts(font)) accepted.push_back(font.name);
  }
  ranges = {glyphs.body.ranges(),         glyphs.small.ranges(),       glyphs.kind_label.ranges(),
            glyphs.banner_title.ranges(), glyphs.device_name.ranges(), glyphs.heading.ranges(),
            glyphs.level.ranges()};
}

WindowFonts add_window_fonts(ImFontAtlas& atlas, float pixels_per_point, const FontBuild& build) {
  // A texture only as tall as its glyphs need: a power of two could nearly double it.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  const FontDefinitions& d = build.definitions;
  const FontBuild::Ranges& r = build.ranges;
  const auto px = [&](float points) { return points * pixels_per_point; };
  WindowFonts fonts;
  // The body font comes first: ImGui draws with the atlas's first font by default.
  fonts.body = add_family(atlas, d, build.accepted, d.proportional, px(kBodySize), r.body);
  fonts.small = add_family(atlas, d, build.accepted, d.proportional, px(kSmallSize), r.small);
  fonts.kind_label = add_family(atlas, d, build.accepted, d.semibold, px(build.kind_label_size), r.kind_label);
  fonts.banner_title = add_family(atlas, d, build.accepted, d.semibold, px(kBodySize), r.banner_title);
  fonts.device_name = add_family(atlas, d, build.accepted, d.semibold, px(16.0f), r.device_name);
  fonts.heading = add_family(atlas, d, build.accepted, d.semibold, px(kHeadingSize), r.heading);
  fonts.level = add_family(atlas, d, build.accepted, d.semibold, px(22.0f), r.level);
  return fonts;
}

void FontBook::install(FontDefinitions definitions, std::span<const Language> languages) {
  const std::vector<Language> wanted(languages.begin(), languages.end());
  if (wanted_ && definitions == definitions_ && wanted == languages_) return;
  definitions_ = std::move(definitions);
  languages_ = wanted;
  want();
}

std::vector<std::string> FontBook::switch_languages(std::span<const Language> languages) {
  FontSwitch now = switch_fonts(definitions_, languages[0], languages[1]);
  install(std::move(now.definitions), languages);
  return std::move(now.unread);
}

void FontBook::finish_switch(const ReadFonts& read, std::span<const Language> languages) {
  for (const ReadFont& file : read) acceptance_.note_checked(file);
  install(quorrel::finish_switch(definitions_, read, languages[0], languages[1]), languages);
  acceptance_.keep_only(definitions_);
}

void FontBook::cover(const std::vector<Device>& devices) {
  bool grew = false;
  for (const Device& device : devices) {
    const GlyphSet& baked = wanted_ ? wanted_->glyphs.device_name : names_;
    if (baked.covers(device.name)) continue;
    names_.add_text(device.name);
    grew = true;
  }
  if (grew && wanted_) want();
}

void FontBook::want() {
  acceptance_.keep_only(definitions_);
  auto build =
      std::make_shared<FontBuild>(definitions_, window_glyphs(languages_, names_), acceptance_);
  if (!languages_.empty()) build->kind_label_size = kind_label_size(languages_.front());
  wanted_ = std::move(build);
}

FontBook::Loader FontBook::loader() {
  submitted_ = wanted_;
  return [this, build = wanted_](ImFontAtlas& atlas, float pixels_per_point) {
    if (build) fonts_ = add_window_fonts(atlas, pixels_per_point, *build);
  };
}

}  // namespace quorrel::ui
