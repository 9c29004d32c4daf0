/*
 * Builds a NUL-separated device id list for one enumerator from an environment variable, dropping
 * the ids of other enumerators.
 */
#include "win/bluetooth/named_device_nodes.h"

#include "core/base/system.h"

namespace quorrel::win {

std::optional<std::u16string> named_device_nodes(std::u16string_view enumerator) {
  const std::optional<std::string> named = env_var("BT_DEVICE_NODES");
  if (!named) return std::nullopt;
  std::u16string list;
  std::size_t start = 0;
  // The last id has no ';' after it, so end becomes the size and start one more, which ends the
  // loop. For "A;B" the pieces are 0 to 1 and 2 to 3, then start is 4.
  while (start <= named->size()) {
    const std::size_t end = std::min(named->find(';', start), named->size());
    const std::string_view id(named->data() + start, end - start);
    start = end + 1;
    // An instance id starts with its enumerator's name and a backslash.
    if (id.size() <= enumerator.size() || id[enumerator.size()] != '\\') continue;
    // The comparison is case-sensitive.
    bool same = true;
    for (std::size_t i = 0; i < enumerator.size() && same; ++i) {
      same = static_cast<char16_t>(static_cast<unsigned char>(id[i])) == enumerator[i];
    }
    if (!same) continue;
    for (const char c : id) list.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
    list.push_back(u'\0');
  }
  list.push_back(u'\0');
  return list;
}

}  // namespace quorrel::win
