// The check every font file passes before the rasterizer reads it, on the open fonts that stand in
// for the Windows ones; the largest is the CJK collection, which the window loads for Chinese,
// Japanese and Korean. Counters give the file's size.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/fonts/font_file.h"
#include "stand_in_fonts.h"

namespace quorrel {
namespace {

void BM_FontCheck(benchmark::State& state, const char* file_name) {
  const bench::StandInFonts fonts;
  const char* windir = std::getenv("WINDIR");
  std::ifstream in(std::filesystem::path(windir != nullptr ? windir : "") / "Fonts" / file_name,
                   std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!fonts.ready() || bytes.empty()) {
    state.SkipWithError("the stand-in font could not be read");
    return;
  }
  for (auto _ : state) {
    const bool usable = is_usable_font(bytes);
    benchmark::DoNotOptimize(usable);
    if (!usable) {
      state.SkipWithError("the check refused a real font");
      return;
    }
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}

BENCHMARK_CAPTURE(BM_FontCheck, segoeui_latin, "segoeui.ttf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FontCheck, msyh_cjk_collection, "msyh.ttc")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorrel
