/*
 * Binds the shared on/off file code to the sharing key and path. Unlike the earbuds option, saving
 * passes on whether the file now reads as asked.
 */
#include "core/settings/sharing_option.h"

#include "core/settings/paths.h"
#include "core/settings/switch_file.h"

namespace quorrel {
namespace {

constexpr std::string_view kKey = "share_levels";

}  // namespace

std::optional<bool> parse_sharing_option(std::string_view text) {
  return parse_switch_file(text, kKey);
}

std::string serialize_sharing_option(bool on) { return serialize_switch_file(kKey, on); }

bool load_sharing_option() { return load_switch_file(sharing_path(), kKey); }

bool save_sharing_option(bool on) { return save_switch_file(sharing_path(), kKey, on); }

}  // namespace quorrel
