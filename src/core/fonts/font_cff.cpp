#include "core/fonts/font_cff.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

  // A subroutine by the number a charstring gives, with the bias the set's size calls for.
  Span subroutine(const Span& set, std::int64_t number) {
    Span counted = set;
    const std::int64_t count = get(counted, 2);
    const std::int64_t bias = count >= 33900 ? 32768 : count >= 1240 ? 1131 : 107;
    number += bias;
    if (number < 0 || number >= count) return {};
    return entry(set, number);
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

// The subroutines a glyph's "callsubr" reaches: the top dictionary's, or in a CID-keyed font
// those of the font dictionary its selector names, looked up once per selector.
class LocalSubroutines {
 public:
  LocalSubroutines(CffWalk& walk, Span top, Span font_dicts, Span selects, std::uint32_t highest_glyph)
      : walk_(walk),
        top_(walk.subroutines(walk.root(), top)),
        font_dicts_(font_dicts),
        selects_(selects),
        highest_glyph_(highest_glyph) {}

  Span for_glyph(std::int64_t glyph) {
    if (selects_.size == 0) return top_;
    const std::int64_t selector = selector_of(glyph);
    std::optional<Span>& known = by_selector_[static_cast<std::size_t>(selector + 1)];
    if (!known) known = walk_.subroutines(walk_.root(), walk_.entry(font_dicts_, selector));
    return *known;
  }

 private:
  // As the rasterizer reads the selection: format 0 a byte per glyph, format 3 the first range
  // that holds the glyph; -1 for none.
  std::int64_t selector_of(std::int64_t glyph) {
    Span s = selects_;
    const std::uint32_t format = walk_.get8(s);
    if (format == 0) {
      walk_.skip(s, glyph);
      return walk_.get8(s);
    }
    if (format != 3) return -1;
    if (selectors_.empty()) read_ranges(s);
    return static_cast<std::size_t>(glyph) < selectors_.size() ? selectors_[static_cast<std::size_t>(glyph)] : -1;
  }
  // Every glyph's first range at once: a lookup per glyph would go through every range of the
  // selection, tens of thousands in a crafted file, for each of tens of thousands of glyphs.
  void read_ranges(Span s) {
    selectors_.assign(static_cast<std::size_t>(highest_glyph_) + 1, -1);
    // The next glyph from each one on that no earlier range holds.
    std::vector<std::uint32_t> next_free(selectors_.size() + 1);
    for (std::size_t i = 0; i < next_free.size(); ++i) next_free[i] = static_cast<std::uint32_t>(i);
    const auto free_from = [&](std::uint32_t glyph) {
      std::uint32_t root = glyph;
      while (next_free[root] != root) root = next_free[root];
      while (next_free[glyph] != root) glyph = std::exchange(next_free[glyph], root);
      return root;
    };
    const std::uint32_t count = walk_.get(s, 2);
    std::uint32_t start = walk_.get(s, 2);
    for (std::uint32_t i = 0; i < count && !walk_.failed(); ++i) {
      const auto selector = static_cast<std::int16_t>(walk_.get8(s));
      const std::uint32_t end = walk_.get(s, 2);
      const auto held = std::min<std::uint32_t>(end, static_cast<std::uint32_t>(selectors_.size()));
      for (std::uint32_t glyph = free_from(std::min(start, held)); glyph < held; glyph = free_from(glyph)) {
        selectors_[glyph] = selector;
        next_free[glyph] = glyph + 1;
      }
      start = end;
    }
  }

  CffWalk& walk_;
  Span top_;
  Span font_dicts_;
  Span selects_;
  std::uint32_t highest_glyph_;
  std::vector<std::int16_t> selectors_;
  std::array<std::optional<Span>, 257> by_selector_{};
};

// One glyph's charstring run as the rasterizer runs it, to count its work: every operand and
// operator it goes through and every subroutine it calls, stopping where the rasterizer stops
// (at "endchar", at the end of the outline, at an operator it refuses or an empty stack) or
// once the work is past the bounds. The rasterizer has no arithmetic operators, so an operand
// is always a number written in the charstring, and the subroutine numbers are known exactly.
// The steps it took, or nothing when they or its calls went past the bounds.
std::optional<std::int64_t> charstring_steps(CffWalk& walk, Span outline, const Span& global_subroutines,
                                             LocalSubroutines& local, std::int64_t glyph) {
  bool in_header = true, local_known = false;
  std::int64_t mask_bits = 0, sp = 0, depth = 0, steps = 0, calls = 0;
  std::array<float, 48> stack{};
  std::array<Span, 10> callers{};
  Span local_subroutines;
  Span b = outline;
  while (b.cursor < b.size && !walk.failed()) {
    if (++steps > kMostCharstringSteps) return std::nullopt;
    bool clear_stack = true;
    const std::uint32_t b0 = walk.get8(b);
    switch (b0) {
      case 0x13:  // hintmask
      case 0x14:  // cntrmask
        if (in_header) mask_bits += sp / 2;
        in_header = false;
        walk.skip(b, (mask_bits + 7) / 8);
        break;
      case 0x01:  // hstem
      case 0x03:  // vstem
      case 0x12:  // hstemhm
      case 0x17:  // vstemhm
        mask_bits += sp / 2;
        break;
      case 0x15:  // rmoveto
        in_header = false;
        if (sp < 2) return steps;
        break;
      case 0x04:  // vmoveto
      case 0x16:  // hmoveto
        in_header = false;
        if (sp < 1) return steps;
        break;
      case 0x05:  // rlineto
        if (sp < 2) return steps;
        break;
      case 0x06:  // hlineto
      case 0x07:  // vlineto
        if (sp < 1) return steps;
        break;
      case 0x1E:  // vhcurveto
      case 0x1F:  // hvcurveto
      case 0x1A:  // vvcurveto
      case 0x1B:  // hhcurveto
        if (sp < 4) return steps;
        break;
      case 0x08:  // rrcurveto
        if (sp < 6) return steps;
        break;
      case 0x18:  // rcurveline
      case 0x19:  // rlinecurve
        if (sp < 8) return steps;  // with eight or more the rasterizer goes on
        break;
      case 0x0A:  // callsubr
        if (!local_known) local_subroutines = local.for_glyph(glyph);
        local_known = true;
        [[fallthrough]];
      case 0x1D: {  // callgsubr
        if (sp < 1) return steps;
        const auto number = static_cast<std::int64_t>(static_cast<int>(stack[static_cast<std::size_t>(--sp)]));
        if (depth >= 10) return steps;
        if (++calls > kMostSubroutineCalls) return std::nullopt;
        callers[static_cast<std::size_t>(depth++)] = b;
        b = walk.subroutine(b0 == 0x0A ? local_subroutines : global_subroutines, number);
        if (b.size == 0) return steps;
        b.cursor = 0;
        clear_stack = false;
        break;
      }
      case 0x0B:  // return
        if (depth <= 0) return steps;
        b = callers[static_cast<std::size_t>(--depth)];
        clear_stack = false;
        break;
      case 0x0E:  // endchar
        return steps;
      case 0x0C: {  // the flexes, the only two-byte operators the rasterizer knows
        const std::uint32_t b1 = walk.get8(b);
        const std::int64_t least = b1 == 0x22 ? 7 : b1 == 0x23 ? 13 : b1 == 0x24 ? 9 : b1 == 0x25 ? 11 : -1;
        if (least < 0 || sp < least) return steps;
        break;
      }
      default: {
        if (b0 != 255 && b0 != 28 && (b0 < 32 || b0 > 254)) return steps;  // reserved
        float value = 0;
        if (b0 == 255) {
          value = static_cast<float>(static_cast<std::int32_t>(walk.get(b, 4))) / 0x10000;
        } else {
          walk.skip(b, -1);
          value = static_cast<float>(static_cast<std::int16_t>(walk.integer(b)));
        }
        if (sp >= 48) return steps;
        stack[static_cast<std::size_t>(sp++)] = value;
        clear_stack = false;
        break;
      }
    }
    if (clear_stack) sp = 0;
  }
  return steps;
}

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
  if (walk.failed()) return false;

  // What drawing each glyph costs the rasterizer, once every read is known to stay in the table.
  LocalSubroutines local(walk, top, font_dicts, selects, highest_glyph);
  const std::int64_t most_steps = kCharstringStepsPerByte * static_cast<std::int64_t>(length) +
                                  kCharstringStepsForAnyTable;
  std::int64_t steps = 0;
  for (std::int64_t glyph = 0; glyph <= highest_glyph; ++glyph) {
    const std::optional<std::int64_t> glyph_steps =
        charstring_steps(walk, walk.entry(outlines, glyph), global_subroutines, local, glyph);
    if (!glyph_steps) return false;
    steps += *glyph_steps;
    if (steps > most_steps) return false;
  }
  return !walk.failed();
}

}  // namespace quorrel
