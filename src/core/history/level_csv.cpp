#include "core/history/level_csv.h"

#include <charconv>

#include "core/text/text.h"

namespace quorrel {

bool append_level_line(std::string& out, std::uint64_t time, std::string_view id,
                       std::uint8_t level) {
  // The reader takes only UTF-8 ids, so such a line would be written and never read back.
  if (!is_valid_utf8(id)) return false;
  char number[24];
  out.append(number, std::to_chars(number, number + sizeof number, time).ptr);
  out += ',';
  if (id.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += id;
  } else {
    out += '"';
    for (const char c : id) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += ',';
  out.append(number, std::to_chars(number, number + sizeof number, level).ptr);
  out += '\n';
  return true;
}

namespace level_csv_detail {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A malformed record: go on after its end as the quoting defines it, the first line feed outside
// a field that opens with a quotation mark. A line feed inside one belongs to an id, so a torn
// write of an id holding a line feed cannot bring back a line made of the id's remainder.
// Without such an end the record is the torn end of the file.
int skip_from(std::string_view text, std::size_t start, std::size_t& pos) {
  const std::size_t size = text.size();
  std::size_t i = start;
  for (bool field_start = true; i < size; ++i) {
    const char c = text[i];
    if (field_start && c == '"') {
      for (++i; i < size; ++i) {
        if (text[i] != '"') continue;
        if (i + 1 < size && text[i + 1] == '"') {
          ++i;
        } else {
          break;
        }
      }
      field_start = false;
      if (i >= size) break;
      continue;
    }
    if (c == '\n') {
      pos = i + 1;
      return 0;
    }
    field_start = c == ',';
  }
  pos = size;
  return -1;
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
    if (time > (UINT64_MAX - digit) / 10) return skip_from(text, start, pos);
    time = time * 10 + digit;
  }
  if (i == start || i >= size || text[i] != ',') return skip_from(text, start, pos);
  ++i;

  std::string_view id;
  if (i < size && text[i] == '"') {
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
