// Building the window's font atlas: rasterizing every font and size it draws, and the colour
// copy the renderer uploads. Counters give the texture's size in bytes (RGBA, as uploaded).
#include <benchmark/benchmark.h>

#include "core/fonts/font_definitions.h"
#include "imgui.h"
#include "stand_in_fonts.h"
#include "ui/window/fonts.h"

namespace quorrel {
namespace {

std::vector<Device> named(std::initializer_list<const char*> names) {
  std::vector<Device> devices;
  for (const char* name : names) {
    Device d;
    d.name = name;
    devices.push_back(d);
  }
  return devices;
}

void BM_FontAtlas(benchmark::State& state, Language ui_language, Language locale, float scale) {
  const bench::StandInFonts fonts;
  if (!fonts.ready()) {
    state.SkipWithError("the stand-in fonts could not be placed");
    return;
  }
  ImGuiContext* context = ImGui::CreateContext();
  ui::FontBook book;
  const Language languages[] = {ui_language, locale};
  book.install(font_definitions(ui_language, locale), languages);
  book.cover(named({"WH-1000XM4", "ロジクール MX Master 3", "키크론 K2", "Xbox Wireless Controller"}));
  const ui::FontBook::Loader loader = book.loader();
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  int width = 0;
  int height = 0;
  for (auto _ : state) {
    atlas.Clear();
    loader(atlas, scale);
    unsigned char* pixels = nullptr;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    benchmark::DoNotOptimize(pixels);
  }
  int glyphs = 0;
  for (const ImFont* font : atlas.Fonts) glyphs += font->Glyphs.Size;
  state.counters["texture_bytes"] = static_cast<double>(width) * height * 4;
  state.counters["width"] = width;
  state.counters["height"] = height;
  state.counters["glyphs"] = glyphs;
  ImGui::DestroyContext(context);
}

// A change of language on the UI thread, with the fonts of both languages held: the new
// definitions, glyph sets and atlas. Nothing is read; "files_read" counts what would be.
void BM_LanguageSwitch(benchmark::State& state, Language from, Language to, Language locale) {
  const bench::StandInFonts fonts;
  if (!fonts.ready()) {
    state.SkipWithError("the stand-in fonts could not be placed");
    return;
  }
  ImGuiContext* context = ImGui::CreateContext();
  ui::FontBook book;
  const Language before[] = {from, locale};
  const Language after[] = {to, locale};
  book.install(font_definitions(from, locale), before);
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  std::size_t files_read = 0;
  bool back = false;
  for (auto _ : state) {
    files_read += book.switch_languages(back ? before : after).size();
    back = !back;
    atlas.Clear();
    book.loader()(atlas, 1.0f);
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    benchmark::DoNotOptimize(pixels);
  }
  state.counters["files_read"] = static_cast<double>(files_read);
  ImGui::DestroyContext(context);
}

BENCHMARK_CAPTURE(BM_LanguageSwitch, german_and_japanese_on_japanese, Language::De, Language::Ja,
                  Language::Ja)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(BM_FontAtlas, english_100, Language::En, Language::En, 1.0f)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontAtlas, japanese_ui_korean_locale_150, Language::Ja, Language::Ko, 1.5f)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel
