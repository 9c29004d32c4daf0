/*
 * Picks the main texts for a language and turns them into finished sentences. A system locale name
 * is reduced to a Language, which indexes the message table. Texts with placeholders then go
 * through fill_placeholders, either directly, as for relative times, or by way of fill_plural,
 * which first chooses the grammatical form for the number. The functions keep no state, and their
 * finished strings belong to the caller.
 */
#include "core/text/messages.h"

#include <string_view>

#include "core/text/messages_table.h"
#include "core/text/unicode_lower.h"

namespace quorrel {
namespace {

// Counts code points of valid UTF-8, so a non-ASCII subtag is measured in characters.
std::size_t character_count(std::string_view text) {
  std::size_t count = 0;
  for (const char byte : text) {
    // Bytes of the form 10xxxxxx continue a character and are skipped, so "é", two bytes long,
    // counts as one.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  }
  return count;
}

// "zh_Hant-TW" gives zh, Hant and TW. An empty name gives one empty piece, so the result always
// has a front. The pieces are views into the argument, which must outlive them.
std::vector<std::string_view> split_locale(std::string_view name) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = name.find_first_of("-_", start);
    pieces.push_back(name.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

const Messages& messages_for(Language language) {
  return kMessageTables[static_cast<std::size_t>(language)];
}

std::array<std::string_view, 41> all_texts(const Messages& m) {
  // A field added to Messages without a place here would not reach the window's fonts.
  static_assert(sizeof(Messages) == 33 * sizeof(std::string_view) + 2 * sizeof(PluralText));
  // 33 plain texts and two plurals of four forms make 41. The size check notices a new field but
  // not whether it was listed here.
  return {m.devices_heading,   m.refresh,
          m.scanning,          m.no_devices,
          m.kind_headphones,   m.kind_mouse,
          m.kind_keyboard,     m.kind_gamepad,
          m.kind_other,        m.state_connected,
          m.off_or_out_of_range, m.last_seen_level,
          m.no_level_yet,      m.no_battery_report,
          m.battery_read_failed, m.just_now,
          m.minutes_ago,       m.hours_ago,
          m.days_ago,          m.tray_icon,
          m.low_battery,       m.low_battery_detail,
          m.warn_threshold,    m.start_with_windows,
          m.device_icons_label, m.device_icons_hint,
          m.auto_update_label, m.auto_update_hint,
          m.language_label,    m.tray_open,
          m.tray_quit,         m.tray_no_devices,
          m.tray_off,          m.hours_left.one,
          m.hours_left.few,    m.hours_left.many,
          m.hours_left.other,  m.days_left.one,
          m.days_left.few,     m.days_left.many,
          m.days_left.other};
}

// Unknown languages, an empty name and three-letter codes such as "deu" give English. "de_AT"
// gives German, "zh-TW" Traditional Chinese, and plain "zh" or "zh-CN" Simplified.
Language language_for_locale(std::string_view locale_name) {
  // Kept in a named variable because the pieces point into it.
  const std::string lowered = to_lower_unicode(locale_name);
  const std::vector<std::string_view> pieces = split_locale(lowered);
  const std::string_view subtag = pieces.front();
  if (character_count(subtag) != 2) return Language::En;

  struct Subtag {
    std::string_view code;
    Language language;
  };
  static constexpr Subtag kSubtags[] = {
      {"de", Language::De}, {"fr", Language::Fr}, {"es", Language::Es}, {"it", Language::It},
      {"pt", Language::Pt}, {"nl", Language::Nl}, {"pl", Language::Pl}, {"tr", Language::Tr},
      {"ru", Language::Ru}, {"ja", Language::Ja}, {"ko", Language::Ko},
  };
  for (const Subtag& entry : kSubtags) {
    if (entry.code == subtag) return entry.language;
  }
  if (subtag == "zh") {
    // The script or a region that writes Traditional Chinese wins wherever it stands, so
    // zh-Hans-HK is Traditional.
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      const std::string_view piece = pieces[i];
      if (piece == "hant" || piece == "tw" || piece == "hk" || piece == "mo") {
        return Language::ZhHant;
      }
    }
    return Language::ZhHans;
  }
  return Language::En;
}

std::string fill_placeholders(std::string_view text,
                              const std::vector<std::pair<std::string_view, std::string>>& pairs) {
  // One pass over the template only: a value (a device name such as "Pad {level}") is copied
  // as it is and never read for placeholders of its own.
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('{', pos);
    if (open == std::string_view::npos) break;
    out.append(text, pos, open - pos);
    // Stopping at either brace finds an inner placeholder after a stray one: with n = 5, "{a{n}"
    // keeps "{a" and becomes "{a5".
    const std::size_t close = text.find_first_of("{}", open + 1);
    const std::string* value = nullptr;
    if (close != std::string_view::npos && text[close] == '}') {
      const std::string_view key = text.substr(open + 1, close - open - 1);
      for (const auto& pair : pairs) {
        if (pair.first == key) {
          value = &pair.second;
          break;
        }
      }
    }
    if (value != nullptr) {
      out += *value;
      pos = close + 1;
    } else {
      out += '{';  // not a placeholder we fill: keep it, and look again from the next character
      pos = open + 1;
    }
  }
  out += text.substr(pos);
  return out;
}

PluralCategory plural_category(Language language, std::uint64_t n) {
  const std::uint64_t units = n % 10;
  const std::uint64_t tens = n % 100;
  // The last two digits rule out 12 to 14: 22 and 104 qualify, 12 and 112 don't.
  const bool few_ending = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
  switch (language) {
    case Language::Fr:
    case Language::Pt:  // Brazilian Portuguese counts 0 with 1
      return n <= 1 ? PluralCategory::one : PluralCategory::other;
    case Language::Pl:
      if (n == 1) return PluralCategory::one;
      // Just the number 1 is singular in Polish, so 21 is many; in Russian 21 is one, and 11 is
      // many.
      return few_ending ? PluralCategory::few : PluralCategory::many;
    case Language::Ru:
      if (units == 1 && tens != 11) return PluralCategory::one;
      return few_ending ? PluralCategory::few : PluralCategory::many;
    case Language::Ja:
    case Language::Ko:
    case Language::ZhHans:
    case Language::ZhHant:
      return PluralCategory::other;
    default:
      return n == 1 ? PluralCategory::one : PluralCategory::other;
  }
}

std::string fill_plural(const PluralText& text, Language language, std::uint64_t n) {
  std::string_view form;
  switch (plural_category(language, n)) {
    case PluralCategory::one: form = text.one; break;
    case PluralCategory::few: form = text.few; break;
    case PluralCategory::many: form = text.many; break;
    case PluralCategory::other: break;
  }
  // Lets a language leave out forms it doesn't need, as long as other is filled.
  if (form.empty()) form = text.other;
  return fill_placeholders(form, {{"n", std::to_string(n)}});
}

// Under 90 seconds is "just now", and 90 rounds to 2 minutes, so 1 minute never appears; 3599
// gives 60 minutes. Hours and days round down: 7199 seconds is 1 hour, 172799 is 1 day. The
// argument is unsigned, so a caller must rule out negative differences first.
std::string relative_time(const Messages& messages, std::uint64_t elapsed_seconds) {
  constexpr std::uint64_t kHour = 3600;
  constexpr std::uint64_t kDay = 86400;
  if (elapsed_seconds < 90) return std::string(messages.just_now);
  std::string_view text;
  std::uint64_t n = 0;
  if (elapsed_seconds < kHour) {
    text = messages.minutes_ago;
    n = (elapsed_seconds + 30) / 60;  // to the nearest minute
  } else if (elapsed_seconds < kDay) {
    text = messages.hours_ago;
    n = elapsed_seconds / kHour;
  } else {
    text = messages.days_ago;
    n = elapsed_seconds / kDay;
  }
  return fill_placeholders(text, {{"n", std::to_string(n)}});
}

}  // namespace quorrel
