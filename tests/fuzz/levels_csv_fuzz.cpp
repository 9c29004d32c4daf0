// levels.csv from any bytes: reading never crashes, and what is read, written and read again
// comes back the same. The same bytes, cut at each zero byte, are also written as ids, which must
// read back exactly as written, and cut anywhere bring back no line that was not written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/history/level_csv.h"
#include "core/history/level_log.h"

namespace {

using Line = std::tuple<std::uint64_t, std::string, std::uint8_t>;

std::vector<Line> lines_of(std::string_view text) {
  std::vector<Line> lines;
  quorrel::for_each_level_line(
      text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
        lines.emplace_back(time, std::string(id), level);
      });
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<Line> read = lines_of(bytes);
  std::string written;
  for (const auto& [time, id, level] : read) {
    // Whatever was read is UTF-8, so the writer takes it.
    if (!quorrel::append_level_line(written, time, id, level)) std::abort();
  }
  if (lines_of(written) != read) std::abort();
  quorrel::level_histories_from_text(bytes, 0);

  std::vector<Line> accepted;
  std::string text;
  std::uint64_t time = UINT64_MAX;
  for (std::size_t start = 0; start <= bytes.size();) {
    std::size_t end = bytes.find('\0', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view id = bytes.substr(start, end - start);
    const auto level = static_cast<std::uint8_t>(time);
    if (quorrel::append_level_line(text, time, id, level)) accepted.emplace_back(time, id, level);
    --time;
    start = end + 1;
  }
  if (lines_of(text) != accepted) std::abort();

  // A write torn anywhere gives back the whole lines before the cut and nothing made up.
  const std::vector<Line> torn = lines_of(std::string_view(text).substr(0, size % (text.size() + 1)));
  if (torn.size() > accepted.size() || !std::equal(torn.begin(), torn.end(), accepted.begin())) {
    std::abort();
  }
  return 0;
}
