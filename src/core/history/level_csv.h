#pragma once
// The lines of levels.csv: "unix_seconds,device id,level", the id quoted as CSV when it holds a
// comma, a quotation mark or a line break.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorrel {

// Appends one whole line, ending in a line feed. An id that is not UTF-8 is refused: nothing is
// appended and the result is false.
bool append_level_line(std::string& out, std::uint64_t time, std::string_view id,
                       std::uint8_t level);

// Calls `visit(time, id, level)` for each well-formed line of the text, in order. A last record
// without its line feed (torn by a process that ended mid-write) is ignored, and so are records
// of any other form, each up to its end as the quoting defines it; the id passed on is only
// valid during the call.
template <typename Visit>
void for_each_level_line(std::string_view text, Visit&& visit);

namespace level_csv_detail {

struct Line {
  std::uint64_t time = 0;
  std::string_view id;
  std::uint8_t level = 0;
};

// Reads the line at `pos` and moves `pos` past it. Returns 1 for a well-formed line, 0 for a
// line to skip, -1 at the end of the text (nothing left, or a torn last line). A quoted id is
// unquoted into `scratch`, which `line.id` then refers to.
int next_line(std::string_view text, std::size_t& pos, Line& line, std::string& scratch);

}  // namespace level_csv_detail

template <typename Visit>
void for_each_level_line(std::string_view text, Visit&& visit) {
  std::size_t pos = 0;
  level_csv_detail::Line line;
  std::string scratch;
  for (;;) {
    const int got = level_csv_detail::next_line(text, pos, line, scratch);
    if (got < 0) return;
    if (got > 0) visit(line.time, line.id, line.level);
  }
}

}  // namespace quorrel
