// Apple's proximity message from any bytes: the parser reads nothing beyond them, gives levels of
// 0 to 100 in steps of ten only, keeps its reading when bytes are added after the message, and
// the headline it leads to is one of the pods' levels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/broadcasts/earbud_batteries.h"
#include "core/broadcasts/proximity_pairing.h"

namespace {

void check_level(const std::optional<std::uint8_t>& level) {
  if (level && (*level > 100 || *level % 10 != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace quorrel;
  // A copy of exactly `size` bytes, so that AddressSanitizer sees any read beyond it.
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0x5A);

  const auto message = parse_proximity_message(kAppleCompanyId, bytes);
  if (parse_proximity_message(0x0006, bytes)) std::abort();
  if (!message) return 0;
  if (parse_proximity_message(kAppleCompanyId, longer) != message) std::abort();
  const auto model = find_proximity_model(message->product_id);
  if (!model) std::abort();
  check_level(message->left.level);
  check_level(message->right.level);
  check_level(message->case_.level);

  const auto batteries = earbud_batteries(*message, model->two_pods);
  const BatteryState headline = earbud_headline(batteries);
  if (headline.has_level()) {
    bool from_a_pod = false;
    for (const Battery& battery : batteries) {
      if (battery.role != BatteryRole::case_ && battery.state == headline) from_a_pod = true;
    }
    if (!from_a_pod) std::abort();
  }
  return 0;
}
