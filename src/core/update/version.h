#pragma once
// Release versions: three dot-separated whole numbers, compared part by part.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorrel {

struct Version {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  friend auto operator<=>(const Version&, const Version&) = default;
};

// "1.2.3": each part decimal digits without a leading zero (except "0" itself), at most nine of
// them. Anything else, such as "1.2", "1.2.3-rc1" or " 1.2.3", is not a version.
std::optional<Version> parse_version(std::string_view text);
// A release tag: a version, optionally preceded by "v".
std::optional<Version> parse_release_tag(std::string_view tag);
std::string version_text(const Version& version);

}  // namespace quorrel
