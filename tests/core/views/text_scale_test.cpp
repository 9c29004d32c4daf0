#include "core/views/text_scale.h"

#include <gtest/gtest.h>

#include <optional>

namespace quorrel {
namespace {

TEST(TextScale, TakesWindowsRangeAndIgnoresEverythingElse) {
  const struct {
    std::optional<std::uint32_t> stored;
    float factor;
  } cases[] = {
      {std::nullopt, 1.0f},  // never changed: no value at all
      {100, 1.0f},  {101, 1.01f}, {150, 1.5f},  {200, 2.0f},   {224, 2.24f}, {225, 2.25f},
      // Not values the setting writes: ignored, not clamped to its nearer end.
      {99, 1.0f},   {0, 1.0f},    {226, 1.0f},  {1000, 1.0f},  {0xFFFFFFFF, 1.0f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(text_scale_factor(c.stored), c.factor)
        << (c.stored ? std::to_string(*c.stored) : "(missing)");
  }
}

}  // namespace
}  // namespace quorrel
