#include "core/base/json_read.h"

#include <gtest/gtest.h>

#include "core/history/device_history.h"
#include "core/settings/settings.h"

namespace quorrel {
namespace {

std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonNesting, TwoHundredFiftySixLevelsAreTheLimit) {
  EXPECT_TRUE(parse_json_document(nested_arrays(256)));
  EXPECT_FALSE(parse_json_document(nested_arrays(257)));
  // The readers' own records count: an unknown value one level inside a settings file.
  EXPECT_TRUE(parse_settings("{\"x\":" + nested_arrays(255) + "}"));
  EXPECT_FALSE(parse_settings("{\"x\":" + nested_arrays(256) + "}"));
  EXPECT_TRUE(parse_device_history("[{\"id\":\"a\",\"name\":\"A\",\"x\":" + nested_arrays(254) + "}]"));
  EXPECT_FALSE(parse_device_history("[{\"id\":\"a\",\"name\":\"A\",\"x\":" + nested_arrays(255) + "}]"));
}

}  // namespace
}  // namespace quorrel
