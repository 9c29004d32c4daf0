#pragma once
// UTF-8 and UTF-16 handling shared by the files, the sources and the Windows layer.

#include <string>
#include <string_view>

namespace quorrel {

bool is_valid_utf8(std::string_view text);

// Invalid sequences become U+FFFD.
std::u16string utf8_to_utf16(std::string_view text);
std::string utf16_to_utf8(std::u16string_view text);

// Whether the UTF-16 text holds no unpaired surrogate.
bool is_valid_utf16(std::u16string_view text);

// Number of UTF-16 code units the (valid) UTF-8 text needs.
std::size_t utf16_length(std::string_view text);

// White_Space characters of Unicode removed from both ends.
std::string_view trim_unicode_whitespace(std::string_view text);

// Appends the code point in UTF-8.
void append_utf8(std::string& out, char32_t cp);

// Decodes one code point at `pos` of valid UTF-8 and advances `pos`.
char32_t next_code_point(std::string_view text, std::size_t& pos);

}  // namespace quorrel
