/*
 * Turns a stored percentage into a factor: 150 gives 1.5, 226 or none gives 1.0.
 */
#include "core/views/text_scale.h"

namespace quorrel {

float text_scale_factor(std::optional<std::uint32_t> percent) {
  if (!percent || *percent < kMinTextScale || *percent > kMaxTextScale) return 1.0f;
  return static_cast<float>(*percent) / 100.0f;
}

}  // namespace quorrel
