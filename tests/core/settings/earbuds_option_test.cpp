/*
 * Checks an on/off option that is kept in a file of its own, earbuds.json, next to settings.json.
 * The parser has three results, on, off and nothing for an invalid text, and load_settings turns
 * nothing into off. The first test works on text alone; the second goes through save_settings and
 * load_settings in a scratch folder that LOCALAPPDATA points to.
 */
#include "core/settings/earbuds_option.h"

#include <gtest/gtest.h>

#include "core/settings/paths.h"
#include "core/settings/settings.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// An absent key means off, but a key with a wrong type or given twice makes the record invalid.
TEST(EarbudsOption, StrictRecordOfItsOwn) {
  const struct {
    const char* text;
    std::optional<bool> expected;
  } cases[] = {
      {"{\n  \"read_broadcasts\": true\n}", true},
      {R"({"read_broadcasts":false})", false},
      {"{}", false},
      {R"({"read_broadcasts":true,"future":1})", true},
      {R"({"every_device":true})", false},  // another option's key says nothing here
      {R"({"read_broadcasts":1})", std::nullopt},
      {R"({"read_broadcasts":"true"})", std::nullopt},
      {R"({"read_broadcasts":true,"read_broadcasts":true})", std::nullopt},
      {"[true]", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_earbuds_option(c.text), c.expected) << c.text;
  EXPECT_EQ(serialize_earbuds_option(true), "{\n  \"read_broadcasts\": true\n}");
  EXPECT_EQ(parse_earbuds_option(serialize_earbuds_option(false)), false);
}

class EarbudsOptionOnDisk : public ::testing::Test {
 protected:
  ScratchDir dir;
  // Needs dir to be constructed already, so it has to stay below it.
  EnvOverride local_app_data{"LOCALAPPDATA", dir.str()};
};

TEST_F(EarbudsOptionOnDisk, OffByDefaultBesideTheSevenLinesAndWrittenOnlyOnceTurnedOn) {
  Settings defaults;
  EXPECT_FALSE(load_settings().earbud_broadcasts);
  save_settings(defaults);
  EXPECT_FALSE(dir.read("Quorrel/earbuds.json")) << "never turned on, never written";

  Settings on;
  on.earbud_broadcasts = true;
  save_settings(on);
  // settings.json stays byte for byte what it was without the option.
  EXPECT_EQ(dir.read("Quorrel/settings.json"), serialize_settings(defaults));
  EXPECT_EQ(dir.read("Quorrel/earbuds.json"), serialize_earbuds_option(true));
  EXPECT_EQ(load_settings(), on);

  // settings.json still holds the defaults here, so only the option file can make the loaded
  // record differ from them.
  for (const std::string& bad : {std::string("{\"read_broadcasts\":1}"), std::string("tru"),
                                std::string("{\"read_broadcasts\":\"\xFF\"}")}) {
    dir.write("Quorrel/earbuds.json", bad);
    EXPECT_EQ(load_settings(), defaults) << bad;
  }
  save_settings(on);
  // With the file present, turning the option off has to write false. Skipping the write, as for
  // an option never turned on, would leave the old true to be loaded again.
  save_settings(defaults);
  EXPECT_EQ(dir.read("Quorrel/earbuds.json"), serialize_earbuds_option(false));
  EXPECT_EQ(load_settings(), defaults);
}

}  // namespace
}  // namespace quorrel
