/*
 * Builds the name of a private update folder from a process id and a tick, and reads the process
 * id back out of such a name. Both directions share one prefix, and reading accepts only the
 * spelling that writing produces.
 */
#include "core/update/private_copy_name.h"

#include <charconv>

namespace quorrel {
namespace {

constexpr std::string_view kPrefix = "quorrel-update-";

// Digits only, without a sign or a leading zero (the names are written that way), that fit.
template <typename Number>
std::optional<Number> decimal(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  Number value = 0;
  // Digits alone can still be too large: 4294967296 does not fit 32 bits, from_chars reports an
  // error and the name is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string private_copy_folder_name(std::uint32_t process_id, std::uint64_t tick) {
  return std::string(kPrefix) + std::to_string(process_id) + "-" + std::to_string(tick);
}

std::optional<std::uint32_t> private_copy_folder_process(std::string_view name) {
  if (!name.starts_with(kPrefix)) return std::nullopt;
  name.remove_prefix(kPrefix.size());
  // Splits at the first dash after the prefix: "4120-98765" gives process 4120. A second dash
  // would stay in the tick part, where it is no digit.
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const auto process = decimal<std::uint32_t>(name.substr(0, dash));
  // The tick is checked but not returned.
  if (!process || !decimal<std::uint64_t>(name.substr(dash + 1))) return std::nullopt;
  return process;
}

}  // namespace quorrel
