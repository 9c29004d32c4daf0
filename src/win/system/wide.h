#pragma once
// UTF-8 <-> UTF-16 at the Win32 boundary (wchar_t is 16 bits on Windows).

#include <string>
#include <string_view>

#include "core/text/text.h"

namespace quorrel::win {

inline std::wstring to_wide(std::string_view utf8) {
  const std::u16string u16 = utf8_to_utf16(utf8);
  return std::wstring(u16.begin(), u16.end());
}

// Invalid UTF-16 becomes U+FFFD.
inline std::u16string_view as_utf16(std::wstring_view wide) {
  return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}

inline std::string from_wide(std::wstring_view wide) { return utf16_to_utf8(as_utf16(wide)); }

inline bool is_valid_wide(std::wstring_view wide) { return is_valid_utf16(as_utf16(wide)); }

}  // namespace quorrel::win
