/*
 * Binds the shared on/off file code to one key and one path. Parsing and writing text need only
 * the key, while loading and saving also take the path from earbuds_option_path.
 */
#include "core/settings/earbuds_option.h"

#include "core/settings/paths.h"
#include "core/settings/switch_file.h"

namespace quorrel {
namespace {

constexpr std::string_view kKey = "read_broadcasts";

}  // namespace

std::optional<bool> parse_earbuds_option(std::string_view text) {
  return parse_switch_file(text, kKey);
}

std::string serialize_earbuds_option(bool on) { return serialize_switch_file(kKey, on); }

bool load_earbuds_option() { return load_switch_file(earbuds_option_path(), kKey); }

void save_earbuds_option(bool on) { save_switch_file(earbuds_option_path(), kKey, on); }

}  // namespace quorrel
