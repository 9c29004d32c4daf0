/*
 * Names the temporary files used for atomic writes and deletes those left in the data folder. The
 * name check mirrors the format that temporary_path_for produces, so the two must change together.
 */
#include "core/settings/temporary_files.h"

#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/base/system.h"
#include "core/settings/paths.h"

namespace quorrel {
namespace {

constexpr std::string_view kSuffixEnd = ".tmp";
constexpr std::size_t kHexDigits = 16;

bool is_lower_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string temporary_path_for(const std::string& path, std::uint64_t random) {
  // The suffix takes 21 characters and a terminator. Zero padding keeps its length fixed: 255
  // gives .00000000000000ff.tmp.
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random));
  return path + suffix;
}

bool is_leftover_temporary(std::string_view file_name) {
  // With a fixed length of 21 the name can be cut from the end: settings.json.0123456789abcdef.tmp
  // has 34 characters, which leaves the 13 of settings.json.
  const std::size_t suffix_size = 1 + kHexDigits + kSuffixEnd.size();
  if (file_name.size() <= suffix_size) return false;
  const std::string_view base = file_name.substr(0, file_name.size() - suffix_size);
  const std::string_view suffix = file_name.substr(base.size());
  if (suffix.front() != '.' || !suffix.ends_with(kSuffixEnd)) return false;
  for (char c : suffix.substr(1, kHexDigits)) {
    if (!is_lower_hex(c)) return false;
  }
  for (std::string_view data_file : kDataFileNames) {
    if (base == data_file) return true;
  }
  return false;
}

void remove_leftover_temporary_files() {
  const std::string folder = data_dir();
  const std::optional<std::vector<std::string>> names = list_folder(folder);
  if (!names) return;
  for (const std::string& name : *names) {
    if (is_leftover_temporary(name)) remove_file(join_path(folder, name));
  }
}

}  // namespace quorrel
