/*
 * Writes and reads battery log records of the form time,id,level, each ended by a line feed.
 * append_level_line adds one record to a string. next_line takes one from the caller's position
 * and returns 1 for a record, 0 for a malformed line passed over and -1 at the end. Its failed
 * checks go through skip_from, which moves the position on, so a caller can loop until -1.
 */
#include "core/level_csv.h"

#include <charconv>

#include "core/text.h"

namespace quorrel {

void append_level_line(std::string& out, std::uint64_t time, std::string_view id,
                       std::uint8_t level) {
  // The largest 64-bit time has 20 digits, so to_chars always has room and its result needs no
  // check.
  char number[24];
  out.append(number, std::to_chars(number, number + sizeof number, time).ptr);
  out += ',';
  if (id.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += id;
  } else {
    out += '"';
    for (const char c : id) {
      // A quotation mark inside the id is doubled, so a"b is written as "a""b", which next_line
      // turns back.
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += ',';
  out.append(number, std::to_chars(number, number + sizeof number, level).ptr);
  out += '\n';
}

namespace level_csv_detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A malformed line: go on after the first line feed from its start, so that a stray quotation
// mark costs that one line and not the rest of the file. Without a line feed it is the torn end.
int skip_from(std::string_view text, std::size_t start, std::size_t& pos) {
  const std::size_t feed = text.find('\n', start);
  if (feed == std::string_view::npos) {
    pos = text.size();
    return -1;
  }
  pos = feed + 1;
  return 0;
}

}  // namespace

int next_line(std::string_view text, std::size_t& pos, Line& line, std::string& scratch) {
  const std::size_t start = pos;
  const std::size_t size = text.size();
  if (start >= size) return -1;

  std::size_t i = start;
  std::uint64_t time = 0;
  for (; i < size && is_digit(text[i]); ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Tested before multiplying, as the product would wrap: after 1844674407370955161 a digit 5
    // still fits, while 6 is refused.
    if (time > (UINT64_MAX - digit) / 10) return skip_from(text, start, pos);
    time = time * 10 + digit;
  }
  if (i == start || i >= size || text[i] != ',') return skip_from(text, start, pos);
  ++i;

  std::string_view id;
  if (i < size && text[i] == '"') {
    // Doubled marks shrink to one, so the id is no longer a plain slice of the text and is rebuilt
    // in scratch, which the next quoted id overwrites.
    scratch.clear();
    for (++i;; ++i) {
      if (i >= size) return skip_from(text, start, pos);
      if (text[i] != '"') {
        scratch += text[i];
      } else if (i + 1 < size && text[i + 1] == '"') {
        scratch += '"';
        ++i;
      } else {
        ++i;
        break;
      }
    }
    id = scratch;
    if (!is_valid_utf8(id)) return skip_from(text, start, pos);
  } else {
    // A plain loop: find_first_of searches the four characters once per byte of the id.
    std::size_t end = i;
    bool ascii = true;
    for (; end < size; ++end) {
      const char c = text[end];
      if (c == ',' || c == '"' || c == '\r' || c == '\n') break;
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    id = text.substr(i, end - i);
    i = end;
    if (!ascii && !is_valid_utf8(id)) return skip_from(text, start, pos);
  }
  if (i >= size || text[i] != ',') return skip_from(text, start, pos);
  ++i;

  const std::size_t digits = i;
  unsigned level = 0;
  // Stopping at three digits rules out overflow; in 1000 the last 0 is left over and fails the
  // line feed check below.
  for (; i < size && is_digit(text[i]) && i - digits < 3; ++i) {
    level = level * 10 + static_cast<unsigned>(text[i] - '0');
  }
  if (i == digits || level > 255) return skip_from(text, start, pos);
  if (i < size && text[i] == '\r') ++i;
  if (i >= size || text[i] != '\n') return skip_from(text, start, pos);

  pos = i + 1;
  line.time = time;
  line.id = id;
  line.level = static_cast<std::uint8_t>(level);
  return 1;
}

}  // namespace level_csv_detail
}  // namespace quorrel
