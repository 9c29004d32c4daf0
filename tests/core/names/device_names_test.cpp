// The user's names for devices: their file's rules.
#include "core/names/device_names.h"

#include <gtest/gtest.h>

#include "core/base/system.h"
#include "core/settings/paths.h"
#include "core/settings/temporary_files.h"
#include "core/status/status_sources.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

// Reading is all or nothing: one bad entry, a repeated key or anything but white space after the
// object costs the whole file. A missing "names" member is valid and gives an empty map, while
// empty text is no record at all.
TEST(DeviceNames, ReadStrictlyAsAWhole) {
  using Names = std::map<std::string, std::string, std::less<>>;
  const std::vector<std::pair<std::string, std::optional<Names>>> cases = {
      {R"({"names": {}})", Names{}},
      {R"({})", Names{}},
      {R"({"names": {"a": "Kitchen", "b": "耳机 \"2\""}})", Names{{"a", "Kitchen"}, {"b", "耳机 \"2\""}}},
      {R"({"names": {"a": ""}})", std::nullopt},          // an empty name is no name
      {R"({"names": {"a": 1}})", std::nullopt},
      {R"({"names": {"a": null}})", std::nullopt},
      {R"({"names": ["a"]})", std::nullopt},
      {R"({"names": {"a": "x", "a": "y"}})", std::nullopt},
      {R"({"names": {}, "names": {}})", std::nullopt},
      {R"([{"names": {}}])", std::nullopt},
      {R"({"names": {}} {})", std::nullopt},
      {"", std::nullopt},
  };
  // EXPECT_EQ lets the test go on after a mismatch, so both optionals are checked again before
  // either is dereferenced.
  for (const auto& [text, expected] : cases) {
    const auto parsed = parse_device_names(text);
    EXPECT_EQ(parsed.has_value(), expected.has_value()) << text;
    if (parsed && expected) {
      EXPECT_EQ(parsed->names, *expected) << text;
    }
  }
}

// The input has its members in the order later, names, colour. The writer puts "names" first with
// its keys sorted, then the unknown members sorted by key, their values in compact form: {"x": [1,
// 2]} comes out as {"x":[1,2]}.
TEST(DeviceNames, UnknownMembersAreKeptThroughARewrite) {
  const auto parsed = parse_device_names(
      R"({"later": {"x": [1, 2]}, "names": {"b": "B", "a": "A"}, "colour": "red"})");
  ASSERT_TRUE(parsed);
  const std::string written = serialize_device_names(*parsed);
  EXPECT_EQ(written,
            "{\n  \"names\": {\n    \"a\": \"A\",\n    \"b\": \"B\"\n  },\n"
            "  \"colour\": \"red\",\n  \"later\": {\"x\":[1,2]}\n}");
  EXPECT_EQ(parse_device_names(written), parsed);
  EXPECT_EQ(serialize_device_names({}), "{\n  \"names\": {}\n}");
}

// The name is trimmed first, and whatever is blank after that erases the entry instead of storing
// "". A stored empty name would make the parser reject the whole file, and with it the names of
// the other devices. Clearing an id that has no entry changes nothing.
TEST(DeviceNames, AnEmptyNameReturnsToTheSystemsName) {
  DeviceNames names;
  set_device_name(names, "a", "  Kitchen headset\t");
  EXPECT_EQ(names.names.at("a"), "Kitchen headset");
  set_device_name(names, "a", "Office");
  EXPECT_EQ(names.names.at("a"), "Office");
  set_device_name(names, "a", " \u3000 ");  // ideographic space: white space too
  EXPECT_FALSE(names.names.contains("a"));
  set_device_name(names, "missing", "");
  EXPECT_TRUE(names.names.empty());
}

class DeviceNamesOnDisk : public ::testing::Test {
 protected:
  testing::ScratchDir scratch;
  // Declared after scratch because its initializer calls scratch.str(). Members are destroyed in
  // reverse order, so the override ends while the scratch object still exists.
  testing::EnvOverride local{"LOCALAPPDATA", scratch.str()};
};

TEST_F(DeviceNamesOnDisk, SavedBesideTheOtherFilesAndReadBack) {
  EXPECT_EQ(load_device_names(), DeviceNames{});
  DeviceNames names;
  set_device_name(names, "001a7dda7113", "Kitchen");
  ASSERT_TRUE(save_device_names(names));
  EXPECT_EQ(device_names_path(), join_path(data_dir(), "device_names.json"));
  EXPECT_EQ(load_device_names(), names);
  // One entry means the save left its target file and no temporary beside it.
  EXPECT_EQ(list_folder(data_dir())->size(), 1u);
  // A temporary a killed writer left is ours to clean up.
  EXPECT_TRUE(is_leftover_temporary("device_names.json.0123456789abcdef.tmp"));

  // A bad file gives no names and stays as it was.
  scratch.write("Quorrel/device_names.json", "{\"names\": {\"a\": 5}}");
  EXPECT_EQ(load_device_names(), DeviceNames{});
  EXPECT_EQ(scratch.read("Quorrel/device_names.json"), "{\"names\": {\"a\": 5}}");
}

// The two files are joined by device id: "a" in devices.json is the key of the name saved here.
// The report's device record keeps the system's name, and shown_name puts the user's name in front
// of it.
TEST_F(DeviceNamesOnDisk, TheStatusTellsTheUsersNameAndTheSystemsBeside) {
  scratch.write("Quorrel/devices.json",
                R"([{"id":"a","name":"WH-1000XM4","kind":"headphones","le":false,)"
                R"("last_level":50,"last_seen":5,"armed":true}])");
  DeviceNames names;
  set_device_name(names, "a", "Kitchen headset");
  ASSERT_TRUE(save_device_names(names));
  const auto report = status_report_from_files(10);
  ASSERT_TRUE(report);
  EXPECT_EQ(shown_name(*report, report->devices[0]), "Kitchen headset");
  EXPECT_EQ(report->devices[0].name, "WH-1000XM4");
}

}  // namespace
}  // namespace quorrel
