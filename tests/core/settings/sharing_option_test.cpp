/*
 * Checks the share_levels option twice over: as text in memory, through its parser and serializer,
 * and then on disk, through load_settings and save_settings. The parser has three answers, true,
 * false and none for text it refuses, while loaded settings hold a plain bool. The disk tests
 * point LOCALAPPDATA at a scratch folder, so the files they read and damage are their own.
 */
#include "core/settings/sharing_option.h"

#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/settings/settings.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

TEST(SharingOption, StrictRecordOfItsOwn) {
  const std::vector<std::pair<std::string, std::optional<bool>>> cases = {
      {R"({"share_levels": true})", true},
      {R"({"share_levels": false})", false},
      {R"({})", false},
      {R"({"share_levels": true, "later": [1]})", true},  // a newer version's key is kept out
      {R"({"share_levels": 1})", std::nullopt},
      {R"({"share_levels": "true"})", std::nullopt},
      {R"({"share_levels": true, "share_levels": false})", std::nullopt},
      {R"([true])", std::nullopt},
      {R"({"share_levels": true} x)", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(parse_sharing_option(text), expected) << text;
  EXPECT_EQ(serialize_sharing_option(true), "{\n  \"share_levels\": true\n}");
  EXPECT_EQ(parse_sharing_option(serialize_sharing_option(false)), false);
}

class SharingOnDisk : public ::testing::Test {
 protected:
  testing::ScratchDir scratch;
  // Must stay below scratch: members are built in the order they are declared, and this one reads
  // the folder's path.
  testing::EnvOverride local{"LOCALAPPDATA", scratch.str()};
};

TEST_F(SharingOnDisk, OffByDefaultAndBesideTheSevenLines) {
  EXPECT_FALSE(load_settings().share_levels);
  Settings settings;
  save_settings(settings);
  // Never turned on: no file of its own.
  EXPECT_FALSE(scratch.read("Quorrel/sharing.json").has_value());
  settings.share_levels = true;
  save_settings(settings);
  EXPECT_EQ(scratch.read("Quorrel/sharing.json"), "{\n  \"share_levels\": true\n}");
  const std::string seven_lines = scratch.read("Quorrel/settings.json").value_or("");
  // Six line breaks separate seven lines, so the option has not become an eighth line of
  // settings.json.
  EXPECT_EQ(std::count(seven_lines.begin(), seven_lines.end(), '\n'), 6);
  EXPECT_TRUE(load_settings().share_levels);
  // A bare yes is not JSON. The option was on a moment ago, so false here shows that a damaged
  // file turns sharing off.
  scratch.write("Quorrel/sharing.json", "{\"share_levels\": yes}");
  EXPECT_FALSE(load_settings().share_levels);
}

}  // namespace
}  // namespace quorrel
