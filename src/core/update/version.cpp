/*
 * Converts versions between text and three numbers. Parsing splits at the first two dots and hands
 * each piece to one strict part parser, so a version has just one accepted spelling and
 * version_text gives it back unchanged.
 */
#include "core/update/version.h"

namespace quorrel {
namespace {

std::optional<std::uint32_t> parse_part(std::string_view text) {
  // Nine digits reach at most 999,999,999, so the sum below cannot overflow 32 bits.
  if (text.empty() || text.size() > 9 || (text.size() > 1 && text.front() == '0')) {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value;
}

}  // namespace

std::optional<Version> parse_version(std::string_view text) {
  const auto first_dot = text.find('.');
  if (first_dot == std::string_view::npos) return std::nullopt;
  const auto second_dot = text.find('.', first_dot + 1);
  if (second_dot == std::string_view::npos) return std::nullopt;
  const auto major = parse_part(text.substr(0, first_dot));
  const auto minor = parse_part(text.substr(first_dot + 1, second_dot - first_dot - 1));
  const auto patch = parse_part(text.substr(second_dot + 1));
  if (!major || !minor || !patch) return std::nullopt;
  return Version{*major, *minor, *patch};
}

std::optional<Version> parse_release_tag(std::string_view tag) {
  // Only one lower-case "v" is dropped; "V1.2.3" and "vv1.2.3" are refused.
  if (!tag.empty() && tag.front() == 'v') tag.remove_prefix(1);
  return parse_version(tag);
}

std::string version_text(const Version& version) {
  return std::to_string(version.major) + "." + std::to_string(version.minor) + "." +
         std::to_string(version.patch);
}

}  // namespace quorrel
