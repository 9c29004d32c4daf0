/*
 * Lower-cases UTF-8 text using tables from unicode_lower_table.inc, which is included inside the
 * namespace after the structs it needs. Pure ASCII takes a short path without tables. Other text
 * is first decoded completely, because the form of a capital sigma depends on the letters around
 * it, and is then mapped one code point at a time.
 */
#include "core/text/unicode_lower.h"

#include <algorithm>
#include <vector>

#include "core/text/text.h"

namespace quorrel {
namespace {

struct SimpleLower {
  char32_t cp;
  char32_t lower;
};
struct FullLower {
  char32_t cp;
  const char* lower_utf8;
};
struct CodeRange {
  char32_t first;
  char32_t last;
};

#include "unicode_lower_table.inc"

constexpr char32_t kCapitalSigma = 0x03A3;
constexpr char32_t kFinalSigma = 0x03C2;

// Needs ranges sorted by first and not overlapping. The search finds the first range starting
// after cp, so only the range before it can contain cp; last is inclusive.
template <std::size_t N>
bool in_ranges(const CodeRange (&table)[N], char32_t cp) {
  const auto it = std::upper_bound(std::begin(table), std::end(table), cp,
                                   [](char32_t c, const CodeRange& r) { return c < r.first; });
  return it != std::begin(table) && cp <= std::prev(it)->last;
}

bool is_cased(char32_t cp) { return in_ranges(kCased, cp); }
bool is_case_ignorable(char32_t cp) { return in_ranges(kCaseIgnorable, cp); }

// Final_Sigma: a cased letter (then case-ignorables) before, and no cased letter (after
// case-ignorables) following.
bool is_final_sigma(const std::vector<char32_t>& cps, std::size_t i) {
  bool cased_before = false;
  for (std::size_t k = i; k-- > 0;) {
    if (is_case_ignorable(cps[k])) continue;
    cased_before = is_cased(cps[k]);
    break;
  }
  if (!cased_before) return false;
  for (std::size_t k = i + 1; k < cps.size(); ++k) {
    if (is_case_ignorable(cps[k])) continue;
    return !is_cased(cps[k]);
  }
  // Nothing but case-ignorables follows, so the sigma ends the word: the last letter of "ΟΔΟΣ"
  // becomes ς, whereas a Σ standing alone has already returned false above.
  return true;
}

// The full mappings are tried first because they can produce several code points. Both tables must
// be sorted by cp for the binary search, and a code point in neither is appended unchanged.
void append_lower(std::string& out, char32_t cp) {
  const auto full = std::lower_bound(std::begin(kFullLower), std::end(kFullLower), cp,
                                     [](const FullLower& f, char32_t c) { return f.cp < c; });
  if (full != std::end(kFullLower) && full->cp == cp) {
    out += full->lower_utf8;
    return;
  }
  const auto simple = std::lower_bound(std::begin(kSimpleLower), std::end(kSimpleLower), cp,
                                       [](const SimpleLower& s, char32_t c) { return s.cp < c; });
  append_utf8(out, simple != std::end(kSimpleLower) && simple->cp == cp ? simple->lower : cp);
}

}  // namespace

std::string to_lower_unicode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const bool ascii = std::all_of(text.begin(), text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    for (char c : text) out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return out;
  }
  std::vector<char32_t> cps;
  for (std::size_t i = 0; i < text.size();) cps.push_back(next_code_point(text, i));
  for (std::size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == kCapitalSigma && is_final_sigma(cps, i)) {
      append_utf8(out, kFinalSigma);
    } else {
      append_lower(out, cps[i]);
    }
  }
  return out;
}

}  // namespace quorrel
