#pragma once
// The "{name}" placeholders of a message text, sorted, so that a translation can be checked to
// carry exactly the English text's.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quorrel::testing {

inline std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t open = text.find('{'); open != std::string_view::npos;
       open = text.find('{', open + 1)) {
    const std::size_t close = text.find('}', open);
    if (close == std::string_view::npos) break;
    found.emplace_back(text.substr(open, close - open + 1));
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace quorrel::testing
