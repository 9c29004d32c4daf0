#include "core/fonts/font_cff.h"

#include <cstdint>
#include <limits>
#include <set>
#include <utility>

namespace quorrel {
namespace {

// How far from the table's start the rasterizer lets its reader go.
constexpr std::int32_t kReach = 512 * 1024 * 1024;

// A stretch of the table and a cursor in it, as the rasterizer's reader keeps them.
struct Span {
  std::int64_t base = 0;
  std::int32_t size = 0;
  std::int32_t cursor = 0;
};

// The rasterizer's own walk through the table, step for step, with every byte it reads and every
// stretch it keeps for later checked against the table, and its int arithmetic against overflow.
class CffWalk {
 public:
  CffWalk(std::string_view file, std::uint64_t offset, std::uint64_t length)
      : file_(file), start_(offset), length_(static_cast<std::int64_t>(length)) {}

  bool failed() const { return failed_; }
  Span root() const { return {0, kReach, 0}; }

  std::uint32_t get8(Span& b) {
    if (b.cursor >= b.size) return 0;
    return byte(b.base + b.cursor++);
  }
  std::uint32_t peek8(const Span& b) {
    if (b.cursor >= b.size) return 0;
    return byte(b.base + b.cursor);
  }
  std::uint32_t get(Span& b, std::uint32_t n) {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < n; ++i) value = (value << 8) | get8(b);
    return value;
  }
  void seek(Span& b, std::int64_t to) {
    b.cursor = to > b.size || to < 0 ? b.size : static_cast<std::int32_t>(to);
  }
  void skip(Span& b, std::int64_t by) { seek(b, checked(std::int64_t{b.cursor} + by)); }

  // A stretch kept for later reads: it must lie within the table.
  Span range(const Span& b, std::int64_t at, std::int64_t size) {
    const Span kept = unchecked_range(b, at, size);
    if (kept.size > 0 && kept.base + kept.size > length_) failed_ = true;
    return kept;
  }
  static Span unchecked_range(const Span& b, std::int64_t at, std::int64_t size) {
    if (at < 0 || size < 0 || at > b.size || size > b.size - at) return {};
    return {b.base + at, static_cast<std::int32_t>(size), 0};
  }

  Span index(Span& b) {
    const std::int32_t from = b.cursor;
    const std::uint32_t count = get(b, 2);
    if (count != 0) {
      const std::uint32_t offset_size = get8(b);
      skip(b, std::int64_t{offset_size} * count);
      skip(b, wrap(get(b, offset_size) - 1u));
    }
    return range(b, from, std::int64_t{b.cursor} - from);
  }

  Span entry(Span b, std::int64_t i) {
    seek(b, 0);
    const std::int64_t count = get(b, 2);
    const std::int64_t offset_size = get8(b);
    skip(b, checked(i * offset_size));
    const std::int64_t from = wrap(get(b, static_cast<std::uint32_t>(offset_size)));
    const std::int64_t to = wrap(get(b, static_cast<std::uint32_t>(offset_size)));
    return range(b, checked(checked(2 + (count + 1) * offset_size) + from), checked(to - from));
  }

  std::uint32_t integer(Span& b) {
    const std::int64_t b0 = get8(b);
    if (b0 >= 32 && b0 <= 246) return static_cast<std::uint32_t>(b0 - 139);
    if (b0 >= 247 && b0 <= 250) return static_cast<std::uint32_t>((b0 - 247) * 256 + get8(b) + 108);
    if (b0 >= 251 && b0 <= 254) return static_cast<std::uint32_t>(-(b0 - 251) * 256 - get8(b) - 108);
    if (b0 == 28) return get(b, 2);
    if (b0 == 29) return get(b, 4);
    return 0;
  }

  void skip_operand(Span& b) {
    if (peek8(b) != 30) {
      integer(b);
      return;
    }
    skip(b, 1);
    while (!failed_ && b.cursor < b.size) {
      const std::uint32_t v = get8(b);
      if ((v & 0xF) == 0xF || (v >> 4) == 0xF) break;
    }
  }

  Span dict_entry(Span& b, std::uint32_t key) {
    seek(b, 0);
    // Once a read has left the table the walk is over: the rasterizer would be reading
    // whatever lies beyond, for up to half a gigabyte.
    while (!failed_ && b.cursor < b.size) {
      const std::int32_t from = b.cursor;
      while (!failed_ && peek8(b) >= 28) skip_operand(b);
      const std::int32_t to = b.cursor;
      std::uint32_t op = get8(b);
      if (op == 12) op = get8(b) | 0x100;
      if (op == key) return range(b, from, to - from);
    }
    return range(b, 0, 0);
  }

  void dict_integers(Span& b, std::uint32_t key, std::uint32_t* out, int count) {
    Span operands = dict_entry(b, key);
    for (int i = 0; i < count && operands.cursor < operands.size; ++i) out[i] = integer(operands);
  }

  Span subroutines(Span cff, Span font_dict) {
    std::uint32_t place[2] = {0, 0};  // size, offset
    dict_integers(font_dict, 18, place, 2);
    if (place[1] == 0 || place[0] == 0) return {};
    Span private_dict = range(cff, wrap(place[1]), wrap(place[0]));
    std::uint32_t offset = 0;
    dict_integers(private_dict, 19, &offset, 1);
    if (offset == 0) return {};
    seek(cff, wrap(place[1] + offset));
    return index(cff);
  }

 private:
  static std::int64_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
  std::int64_t checked(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max() || value < std::numeric_limits<std::int32_t>::min()) {
      failed_ = true;
      return 0;
    }
    return value;
  }
  std::uint32_t byte(std::int64_t at) {
    if (at < 0 || at >= length_) {
      failed_ = true;
      return 0;
    }
    return static_cast<std::uint8_t>(file_[start_ + static_cast<std::uint64_t>(at)]);
  }

  std::string_view file_;
  std::uint64_t start_;
  std::int64_t length_;
  bool failed_ = false;
};

}  // namespace

bool cff_is_readable(std::string_view file, std::uint64_t offset, std::uint64_t length,
                     std::uint32_t highest_glyph) {
  if (offset > file.size() || length > file.size() - offset) return false;
  CffWalk walk(file, offset, length);
  // Loading, as the rasterizer does it.
  Span b = walk.root();
  walk.skip(b, 2);
  walk.seek(b, walk.get8(b));
  walk.index(b);  // names
  Span top_dicts = walk.index(b);
  Span top = walk.entry(top_dicts, 0);
  walk.index(b);  // strings
  const Span global_subroutines = walk.index(b);
  std::uint32_t charstrings = 0, charstring_type = 2, font_dicts_at = 0, selects_at = 0;
  walk.dict_integers(top, 17, &charstrings, 1);
  walk.dict_integers(top, 0x100 | 6, &charstring_type, 1);
  walk.dict_integers(top, 0x100 | 36, &font_dicts_at, 1);
  walk.dict_integers(top, 0x100 | 37, &selects_at, 1);
  std::set<std::pair<std::int64_t, std::int32_t>> subroutine_sets;
  const auto note = [&](const Span& subroutines) {
    if (subroutines.size > 0) subroutine_sets.insert({subroutines.base, subroutines.size});
  };
  note(global_subroutines);
  note(walk.subroutines(walk.root(), top));
  if (charstring_type != 2 || charstrings == 0) return false;  // refused by the rasterizer
  Span font_dicts;
  Span selects;
  if (font_dicts_at != 0) {
    if (selects_at == 0) return false;
    walk.seek(b, static_cast<std::int32_t>(font_dicts_at));
    font_dicts = walk.index(b);
    selects = CffWalk::unchecked_range(b, static_cast<std::int32_t>(selects_at),
                                       std::int64_t{b.size} - static_cast<std::int32_t>(selects_at));
  }
  walk.seek(b, static_cast<std::int32_t>(charstrings));
  const Span outlines = walk.index(b);
  if (walk.failed()) return false;

  // Finding a glyph's outline: its font dictionary's subroutines (what any selector can name),
  // the outline itself, and the subroutines it calls.
  if (selects.size > 0) {
    Span s = selects;
    const std::uint32_t format = walk.get8(s);
    if (format == 0) {
      walk.skip(s, highest_glyph);
      walk.get8(s);
    } else if (format == 3) {
      const std::uint32_t ranges = walk.get(s, 2);
      walk.get(s, 2);
      for (std::uint32_t i = 0; i < ranges; ++i) walk.get(s, 3);
    }
    for (std::int64_t selector = -1; selector <= 255 && !walk.failed(); ++selector) {
      note(walk.subroutines(walk.root(), walk.entry(font_dicts, selector)));
    }
  }
  for (std::int64_t glyph = 0; glyph <= highest_glyph && !walk.failed(); ++glyph) {
    walk.entry(outlines, glyph);
  }
  for (const auto& [base, size] : subroutine_sets) {
    Span set{base, size, 0};
    const std::uint32_t count = walk.get(set, 2);
    for (std::uint32_t i = 0; i < count && !walk.failed(); ++i) walk.entry(set, i);
  }
  return !walk.failed();
}

}  // namespace quorrel
