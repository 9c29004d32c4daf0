#include "core/fonts/font_file.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/fonts/font_cff.h"

namespace quorrel {
namespace {

// Big-endian reads in which one read past the end spoils the whole check.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool within(std::uint64_t at, std::uint64_t length) const {
    return at <= bytes_.size() && length <= bytes_.size() - at;
  }
  std::uint32_t u8(std::uint64_t at) { return within(at, 1) ? byte(at) : fail(); }
  std::uint32_t u16(std::uint64_t at) {
    return within(at, 2) ? (byte(at) << 8) | byte(at + 1) : fail();
  }
  std::uint32_t u32(std::uint64_t at) {
    return within(at, 4) ? (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) |
                               byte(at + 3)
                         : fail();
  }
  bool failed() const { return failed_; }

 private:
  std::uint32_t byte(std::uint64_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
  std::uint32_t fail() {
    failed_ = true;
    return 0;
  }

  std::string_view bytes_;
  bool failed_ = false;
};

constexpr std::uint32_t tag(const char (&name)[5]) {
  return (std::uint32_t(std::uint8_t(name[0])) << 24) | (std::uint32_t(std::uint8_t(name[1])) << 16) |
         (std::uint32_t(std::uint8_t(name[2])) << 8) | std::uint32_t(std::uint8_t(name[3]));
}

bool is_sfnt_version(std::uint32_t version) {
  return version == 0x00010000 || version == tag("true") || version == tag("OTTO") ||
         version == tag("typ1");
}

struct Table {
  std::uint64_t offset = 0;  // 0: absent, as the rasterizer reads it
  std::uint64_t length = 0;
  explicit operator bool() const { return offset != 0; }
};

// The first table of this name, as the rasterizer finds it.
Table find_table(Reader& file, std::uint64_t face, std::uint32_t tables, std::uint32_t name) {
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::uint64_t record = face + 12 + std::uint64_t{i} * 16;
    if (file.u32(record) == name) return {file.u32(record + 8), file.u32(record + 12)};
  }
  return {};
}

// The character map the rasterizer settles on: the last Unicode one it knows; 0 for none, nothing
// when the list of maps leaves the table.
std::optional<std::uint64_t> chosen_map(Reader& file, const Table& cmap) {
  const std::uint32_t maps = file.u16(cmap.offset + 2);
  if (cmap.length < 4 + std::uint64_t{maps} * 8) return std::nullopt;
  std::uint64_t chosen = 0;
  for (std::uint32_t i = 0; i < maps; ++i) {
    const std::uint64_t record = cmap.offset + 4 + std::uint64_t{i} * 8;
    const std::uint32_t platform = file.u16(record);
    const std::uint32_t encoding = file.u16(record + 2);
    if (platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10))) {
      chosen = cmap.offset + file.u32(record + 4);
    }
  }
  return chosen;
}

// The rasterizer's lookup of one character, every read checked.
std::uint32_t glyph_of(Reader& file, std::uint64_t map, std::uint32_t format, std::uint32_t c) {
  switch (format) {
    case 0: {
      const std::int64_t bytes = file.u16(map + 2);
      return static_cast<std::int64_t>(c) < bytes - 6 ? file.u8(map + 6 + c) : 0;
    }
    case 6: {
      const std::uint32_t first = file.u16(map + 6);
      const std::uint32_t count = file.u16(map + 8);
      return c >= first && c < first + count ? file.u16(map + 10 + (c - first) * 2) : 0;
    }
    case 4: {
      const std::uint32_t segments = file.u16(map + 6) >> 1;
      std::uint32_t range = file.u16(map + 8) >> 1;
      std::uint32_t selector = file.u16(map + 10);
      const std::uint32_t shift = file.u16(map + 12) >> 1;
      const std::uint64_t ends = map + 14;
      std::uint64_t search = ends;
      if (c >= file.u16(search + shift * 2)) search += shift * 2;
      search -= 2;
      while (selector != 0) {
        range = (range >> 1) & 0xFFFF;
        if (c > file.u16(search + range * 2)) search += range * 2;
        --selector;
      }
      search += 2;
      const std::uint64_t item = ((search - ends) >> 1) & 0xFFFF;
      // The segment found is not checked to end at or after the character: past its end the
      // lookup goes on into the glyph array.
      const std::uint32_t start = file.u16(map + 14 + segments * 2 + 2 + 2 * item);
      if (c < start) return 0;
      const std::uint64_t at = map + 14 + segments * 6 + 2 + 2 * item;
      const std::uint32_t offset = file.u16(at);
      if (offset == 0) {
        const auto delta = static_cast<std::int16_t>(file.u16(map + 14 + segments * 4 + 2 + 2 * item));
        return static_cast<std::uint16_t>(c + delta);
      }
      return file.u16(at + offset + (c - start) * 2);
    }
    default: {  // 12 and 13
      const std::uint32_t groups = file.u32(map + 12);
      std::int64_t low = 0;
      std::int64_t high = groups;
      while (low < high) {
        const std::int64_t mid = low + ((high - low) >> 1);
        const std::uint64_t group = map + 16 + static_cast<std::uint64_t>(mid) * 12;
        const std::uint32_t first = file.u32(group);
        if (c < first) {
          high = mid;
        } else if (c > file.u32(group + 4)) {
          low = mid + 1;
        } else {
          const std::uint32_t glyph = file.u32(group + 8);
          return format == 12 ? glyph + (c - first) : glyph;
        }
      }
      return 0;
    }
  }
}

// The highest glyph that a character of the Basic Multilingual Plane (all the toolkit asks
// for) leads to; nothing when a lookup would leave the file or the map is of a form the
// rasterizer does not know.
std::optional<std::uint32_t> highest_glyph(Reader& file, std::uint64_t map) {
  const std::uint32_t format = file.u16(map);
  if (format != 0 && format != 4 && format != 6 && format != 12 && format != 13) return std::nullopt;
  // Fields that would make a lookup search for long or compute past the address range.
  if (format == 4 && file.u16(map + 10) > 16) return std::nullopt;
  if ((format == 12 || format == 13) && !file.within(map + 16, std::uint64_t{file.u32(map + 12)} * 12)) {
    return std::nullopt;
  }
  std::uint32_t highest = 0;
  for (std::uint32_t c = 0; c <= 0xFFFF; ++c) highest = std::max(highest, glyph_of(file, map, format, c));
  if (file.failed()) return std::nullopt;
  return highest;
}

// The horizontal metrics of every glyph up to `highest`.
bool metrics_readable(Reader& file, const Table& hmtx, std::uint32_t long_metrics,
                      std::uint32_t glyphs, std::uint32_t highest) {
  const auto size_for = [&](std::uint64_t count) {
    return count <= long_metrics ? 4 * count : 4 * std::uint64_t{long_metrics} + 2 * (count - long_metrics);
  };
  return long_metrics != 0 && hmtx.length >= size_for(glyphs) &&
         file.within(hmtx.offset, size_for(std::uint64_t{highest} + 1));
}

// A simple outline as the rasterizer walks it: the contours' last points, the instructions,
// then a flag and two coordinates for every point, none of it bounded by anything but the file.
// Its number of points, or nothing when it leaves the file.
std::optional<std::uint32_t> simple_outline_points(Reader& file, std::uint64_t at, std::uint32_t contours) {
  const std::uint64_t ends = at + 10;
  std::int64_t last = -1;
  std::int64_t before_last = -1;
  for (std::uint32_t c = 0; c < contours; ++c) {
    const std::int64_t end = file.u16(ends + 2 * std::uint64_t{c});
    // Contours out of order make the rasterizer start more of them than it has room for.
    if (end <= last) return std::nullopt;
    before_last = last;
    last = end;
  }
  std::uint64_t next = ends + 2 * std::uint64_t{contours};
  next += 2 + file.u16(next);  // past the instructions
  std::vector<std::uint8_t> flags(static_cast<std::size_t>(last + 1));
  std::uint32_t repeats = 0;
  std::uint8_t flag = 0;
  for (std::uint8_t& point : flags) {
    if (repeats == 0) {
      flag = static_cast<std::uint8_t>(file.u8(next++));
      if ((flag & 8) != 0) repeats = file.u8(next++);
    } else {
      --repeats;
    }
    point = flag;
  }
  for (const auto& [one_byte, unchanged] : {std::pair{2, 16}, std::pair{4, 32}}) {
    for (const std::uint8_t point : flags) {
      if ((point & one_byte) != 0) {
        next += 1;
      } else if ((point & unchanged) == 0) {
        next += 2;
      }
    }
  }
  // A last contour of one point off the curve makes the rasterizer look at the point after it.
  if (last - before_last == 1 && (flags.back() & 1) == 0) return std::nullopt;
  if (file.failed() || !file.within(0, next)) return std::nullopt;
  return static_cast<std::uint32_t>(last + 1);
}

// The glyphs that a composite outline places; nothing when its records leave the file.
std::optional<std::vector<std::uint32_t>> components(Reader& file, std::uint64_t at) {
  std::vector<std::uint32_t> parts;
  std::uint64_t next = at + 10;
  for (bool more = true; more;) {
    const std::uint32_t flags = file.u16(next);
    parts.push_back(file.u16(next + 2));
    next += 4;
    if ((flags & 2) != 0) next += (flags & 1) != 0 ? 4 : 2;
    if ((flags & 8) != 0) {
      next += 2;
    } else if ((flags & 64) != 0) {
      next += 4;
    } else if ((flags & 128) != 0) {
      next += 8;
    }
    if (file.failed() || !file.within(0, next)) return std::nullopt;
    more = (flags & 32) != 0;
  }
  return parts;
}

// How deep composite outlines may nest: the rasterizer follows them by recursion, and a glyph
// that contains itself would never end.
constexpr int kDeepestComposite = 16;

// One glyph's outline: its points and contours when simple, the glyphs it places when made of
// others.
struct Outline {
  std::uint32_t points = 0;
  std::uint32_t contours = 0;
  std::vector<std::uint32_t> parts;
};

// A glyph drawn whole: the component records the rasterizer goes through, and the points and
// contours that come out. Counts stop growing past the bounds so that they cannot wrap.
struct Expansion {
  std::uint64_t components = 0;
  std::uint64_t points = 0;
  std::uint64_t contours = 0;
  bool within_bounds() const {
    return components <= kMostComponents && points <= kMostPoints && contours <= kMostContours;
  }
  void add(const Expansion& part) {
    constexpr std::uint64_t kCap = std::uint64_t{1} << 40;
    components = std::min(kCap, components + 1 + part.components);
    points = std::min(kCap, points + part.points);
    contours = std::min(kCap, contours + part.contours);
  }
};

// Whether no glyph expands beyond the bounds. Each glyph's expansion is worked out once, so the
// check does not repeat the rasterizer's work; the depth is known to be bounded by now.
bool expansions_bounded(const std::vector<Outline>& outlines) {
  const auto glyphs = static_cast<std::uint32_t>(outlines.size());
  std::vector<std::optional<Expansion>> known(glyphs);
  const std::function<Expansion(std::uint32_t)> expand = [&](std::uint32_t glyph) {
    if (known[glyph]) return *known[glyph];
    const Outline& outline = outlines[glyph];
    Expansion whole{0, outline.points, outline.contours};
    for (const std::uint32_t part : outline.parts) {
      whole.add(part < glyphs ? expand(part) : Expansion{});
      if (!whole.within_bounds()) break;
    }
    known[glyph] = whole;
    return whole;
  };
  for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph) {
    if (!expand(glyph).within_bounds()) return false;
  }
  return true;
}

// Every glyph's outline in glyf as loca places it, read as the rasterizer reads it.
bool outlines_readable(Reader& file, const Table& loca, const Table& glyf, std::uint32_t loca_format,
                       std::uint32_t glyphs) {
  if (loca_format > 1) return true;  // the rasterizer finds no glyph at all then
  const std::uint64_t entry = loca_format == 0 ? 2 : 4;
  if (loca.length < (std::uint64_t{glyphs} + 1) * entry || !file.within(loca.offset, loca.length)) {
    return false;
  }
  const auto start = [&](std::uint64_t glyph) {
    const std::uint64_t at = loca.offset + glyph * entry;
    return glyf.offset + (entry == 2 ? std::uint64_t{file.u16(at)} * 2 : file.u32(at));
  };
  std::vector<Outline> outlines(glyphs);
  for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph) {
    const std::uint64_t from = start(glyph);
    if (from == start(glyph + 1)) continue;  // no outline
    if (from > 0x7FFFFFFF || !file.within(from, 10)) return false;
    const auto contours = static_cast<std::int16_t>(file.u16(from));
    if (contours > 0) {
      const std::optional<std::uint32_t> points =
          simple_outline_points(file, from, static_cast<std::uint32_t>(contours));
      if (!points) return false;
      outlines[glyph].points = *points;
      outlines[glyph].contours = static_cast<std::uint32_t>(contours);
    }
    if (contours == -1) {
      std::optional<std::vector<std::uint32_t>> parts = components(file, from);
      if (!parts) return false;
      outlines[glyph].parts = std::move(*parts);
    }
  }
  // Each composite's depth, once: 0 unknown, else the depth plus one.
  std::vector<std::uint8_t> depth(glyphs, 0);
  const std::function<int(std::uint32_t, int)> depth_of = [&](std::uint32_t glyph, int level) {
    if (level > kDeepestComposite) return kDeepestComposite + 1;
    if (depth[glyph] != 0) return depth[glyph] - 1;
    int deepest = 0;
    for (const std::uint32_t part : outlines[glyph].parts) {
      if (part < glyphs && !outlines[part].parts.empty()) {
        deepest = std::max(deepest, 1 + depth_of(part, level + 1));
      }
      if (level + deepest > kDeepestComposite) return kDeepestComposite + 1;
    }
    depth[glyph] = static_cast<std::uint8_t>(deepest + 1);
    return deepest;
  };
  for (std::uint32_t glyph = 0; glyph < glyphs; ++glyph) {
    if (!outlines[glyph].parts.empty() && depth_of(glyph, 0) > kDeepestComposite) return false;
  }
  return !file.failed() && expansions_bounded(outlines);
}

}  // namespace

bool is_usable_font(std::string_view bytes) {
  Reader file(bytes);
  std::uint64_t face = 0;
  const std::uint32_t first = file.u32(0);
  if (file.failed()) return false;
  if (first == tag("ttcf")) {
    const std::uint32_t version = file.u32(4);
    if (version != 0x00010000 && version != 0x00020000) return false;
    const std::uint32_t faces = file.u32(8);
    if (faces == 0 || faces > 0x7FFFFFFF || !file.within(12, std::uint64_t{faces} * 4)) return false;
    face = file.u32(12);
  }
  const std::uint32_t version = file.u32(face);
  const std::uint32_t tables = file.u16(face + 4);
  if (file.failed() || face > 0x7FFFFFFF || !is_sfnt_version(version)) return false;
  for (std::uint32_t i = 0; i < tables; ++i) {
    const std::uint64_t record = face + 12 + std::uint64_t{i} * 16;
    const std::uint32_t offset = file.u32(record + 8);
    const std::uint32_t length = file.u32(record + 12);
    if (file.failed() || !file.within(offset, length) || offset > 0x7FFFFFFF) return false;
  }
  const auto table = [&](const char(&name)[5]) { return find_table(file, face, tables, tag(name)); };
  const Table cmap = table("cmap"), head = table("head"), hhea = table("hhea"), hmtx = table("hmtx"),
              maxp = table("maxp"), loca = table("loca"), glyf = table("glyf"), cff = table("CFF ");
  if (!cmap || cmap.length < 4 || !head || head.length < 54 || !hhea || hhea.length < 36 ||
      !hmtx || !maxp || maxp.length < 6) {
    return false;
  }
  // With glyf the rasterizer takes the outlines from it alone, whatever else the file holds.
  if (glyf ? !loca : !cff) return false;

  // The toolkit sizes a font by its height from descender to ascender, and divides by it.
  const auto ascent = static_cast<std::int16_t>(file.u16(hhea.offset + 4));
  const auto descent = static_cast<std::int16_t>(file.u16(hhea.offset + 6));
  if (ascent == descent) return false;
  const std::uint32_t glyphs = file.u16(maxp.offset + 4);
  const std::uint32_t long_metrics = file.u16(hhea.offset + 34);
  const std::optional<std::uint64_t> map = chosen_map(file, cmap);
  if (!map || file.failed() || *map > 0xFFFFFFFF || glyphs == 0) return false;
  // Without a Unicode map the rasterizer loads the outlines, then declines the face: no
  // character leads to a glyph.
  const std::optional<std::uint32_t> highest =
      *map == 0 ? std::optional<std::uint32_t>(0) : highest_glyph(file, *map);
  if (!highest || !metrics_readable(file, hmtx, long_metrics, glyphs, *highest)) return false;
  if (glyf) return outlines_readable(file, loca, glyf, file.u16(head.offset + 50), glyphs);
  return cff_is_readable(bytes, cff.offset, cff.length, *highest);
}

}  // namespace quorrel
