/*
 * Checks the settings record as text and as files on disk. The text tests hold parse_settings and
 * serialize_settings to one exact form and to rejecting an invalid file as a whole. The disk tests
 * run save_settings and load_settings in a scratch folder reached through LOCALAPPDATA, where
 * missing, bad or unwritable files end in defaults instead of errors. The option for device icons
 * has a file and a parser of its own, and load_settings merges it into the same record.
 */
#include "core/settings/settings.h"

#include <gtest/gtest.h>

#include "core/settings/paths.h"
#include "support/scratch.h"

namespace quorrel {
namespace {

using testing::EnvOverride;
using testing::ScratchDir;

// The exact bytes of a default file: five members in fixed order between two braces, seven lines,
// with no newline after the last brace.
constexpr char kDefaultsFile[] =
    "{\n"
    "  \"auto_update\": true,\n"
    "  \"last_update_check\": 0,\n"
    "  \"tray_device\": null,\n"
    "  \"threshold\": 20,\n"
    "  \"language\": null\n"
    "}";

// The other fields stay at their defaults, so comparing against this record also shows that
// nothing else changed.
Settings with_threshold(std::uint8_t threshold) {
  Settings s;
  s.threshold = threshold;
  return s;
}

// One file text and the record it must give; the name becomes part of the test's name.
struct ParseCase {
  const char* name;
  std::string text;
  std::optional<Settings> expected;  // nothing: the file is invalid
};

class SettingsParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(SettingsParse, GivesTheRecordOrRejectsTheWholeFile) {
  EXPECT_EQ(parse_settings(GetParam().text), GetParam().expected);
}

// Each of the five fields in settings.json differs from its default, so one lost in reading or
// writing shows up. The numbers are the largest their types hold, 2^64 - 1 and 255; the cases with
// one more, 18446744073709551616 and 256, must be rejected and not wrap round to 0.
Settings full() {
  Settings s;
  s.auto_update = false;
  s.last_update_check = 18446744073709551615ULL;
  s.tray_device = "001a7dda7113";
  s.threshold = 255;
  s.language = Language::ZhHant;
  return s;
}

// Numbers must be plain integers: 15.0 and 1e3 are rejected although their values are whole. A key
// given twice is an error at the top level, but not inside the value of an unknown key, which is
// skipped: "future" holds "a" twice and still passes. Only tray_device and language accept null.
// The function at the end builds the test names, so a case name must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsParse,
    ::testing::Values(
        ParseCase{"empty_object", "{}", Settings{}},
        ParseCase{"every_field",
                  R"({"auto_update":false,"last_update_check":18446744073709551615,)"
                  R"("tray_device":"001a7dda7113","threshold":255,"language":"ZhHant"})",
                  full()},
        ParseCase{"nulls", R"({"tray_device":null,"language":null})", Settings{}},
        ParseCase{"unknown_key_skipped", R"({"threshold":15,"future":{"a":[1,2.5,"x"],"a":0}})",
                  with_threshold(15)},
        ParseCase{"blank_lines_after", "{\"threshold\":15}\n\n \t\r\n", with_threshold(15)},
        ParseCase{"threshold_256", R"({"threshold":256})", std::nullopt},
        ParseCase{"threshold_negative", R"({"threshold":-1})", std::nullopt},
        ParseCase{"threshold_fraction", R"({"threshold":15.0})", std::nullopt},
        ParseCase{"threshold_quoted", R"({"threshold":"15"})", std::nullopt},
        ParseCase{"threshold_null", R"({"threshold":null})", std::nullopt},
        ParseCase{"check_overflow", R"({"last_update_check":18446744073709551616})", std::nullopt},
        ParseCase{"check_exponent", R"({"last_update_check":1e3})", std::nullopt},
        ParseCase{"language_lower_case", R"({"threshold":15,"language":"de"})", std::nullopt},
        ParseCase{"language_unknown", R"({"language":"Klingon"})", std::nullopt},
        ParseCase{"auto_update_number", R"({"auto_update":1})", std::nullopt},
        ParseCase{"auto_update_null", R"({"auto_update":null})", std::nullopt},
        ParseCase{"tray_device_number", R"({"tray_device":5})", std::nullopt},
        ParseCase{"repeated_key", R"({"threshold":15,"threshold":15})", std::nullopt},
        ParseCase{"text_after", "{\"threshold\":15} x", std::nullopt},
        ParseCase{"two_values", "{} {}", std::nullopt},
        ParseCase{"empty", "", std::nullopt},
        ParseCase{"blank", " \n\t", std::nullopt},
        ParseCase{"array", "[]", std::nullopt},
        ParseCase{"byte_order_mark", "\xEF\xBB\xBF{}", std::nullopt},
        ParseCase{"truncated", "{\"threshold\":1", std::nullopt},
        ParseCase{"comment", "{} // note", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, DefaultsAreExactlyTheSevenLines) {
  EXPECT_EQ(serialize_settings(Settings{}), kDefaultsFile);
}

TEST(SettingsFile, SerialisedFormRoundTripsByteForByte) {
  Settings s = full();
  // Quote, backslash, tab and the control character 0x01 must come out escaped, while the two
  // UTF-8 bytes of the accented letter pass through unchanged. The space after \x01 ends the hex
  // escape.
  s.tray_device = "quote\" back\\ tab\t ctl\x01 \xC3\xA9";
  const std::string text = serialize_settings(s);
  EXPECT_EQ(text,
            "{\n  \"auto_update\": false,\n  \"last_update_check\": 18446744073709551615,\n"
            "  \"tray_device\": \"quote\\\" back\\\\ tab\\t ctl\\u0001 \xC3\xA9\",\n"
            "  \"threshold\": 255,\n  \"language\": \"ZhHant\"\n}");
  EXPECT_EQ(parse_settings(text), s);
  // Writing what was just read gives the same bytes, so repeated loads and saves do not alter the
  // file.
  EXPECT_EQ(serialize_settings(*parse_settings(text)), text);
}

// A new fixture is built for each test, so no test sees files that another one saved.
class SettingsOnDisk : public ::testing::Test {
 protected:
  ScratchDir dir;
  EnvOverride local_app_data{"LOCALAPPDATA", dir.str()};
};

TEST_F(SettingsOnDisk, LivesInTheQuorrelFolderOfLocalAppData) {
  EXPECT_EQ(data_dir(), dir.file("Quorrel"));
  EXPECT_EQ(settings_path(), dir.file("Quorrel/settings.json"));
  EXPECT_EQ(devices_path(), dir.file("Quorrel/devices.json"));
}

// The Quorrel folder does not exist at the start: loading has to cope with that, and the first
// save has to create it.
TEST_F(SettingsOnDisk, MissingFileGivesDefaultsAndSaveCreatesTheFolder) {
  EXPECT_EQ(load_settings(), Settings{});
  save_settings(with_threshold(35));
  EXPECT_EQ(dir.read("Quorrel/settings.json"), serialize_settings(with_threshold(35)));
  EXPECT_EQ(load_settings(), with_threshold(35));
}

// The first text has a valid threshold of 15 beside a bad language. The result is still the full
// defaults with 20, as no field is taken from a file that fails.
TEST_F(SettingsOnDisk, BadFilesGiveDefaultsAndStayUntouched) {
  for (const std::string& bad : {std::string("{\"threshold\":15,\"language\":\"de\"}"),
                                std::string("{\"threshold\":\"\xFF\"}"),  // not UTF-8
                                std::string("{\"threshold\":1")}) {
    dir.write("Quorrel/settings.json", bad);
    EXPECT_EQ(load_settings(), Settings{});
    EXPECT_EQ(dir.read("Quorrel/settings.json"), bad);
  }
}

TEST_F(SettingsOnDisk, SaveReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  // Far longer than the new content, so a write over the old bytes without cutting the file would
  // leave a tail of x behind.
  dir.write("Quorrel/settings.json", std::string(4096, 'x'));
  save_settings(Settings{});
  EXPECT_EQ(dir.read("Quorrel/settings.json"), kDefaultsFile);
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path() / "Quorrel")) {
    ++entries;
  }
  // A second entry would be a leftover temporary, or an option file written although its option
  // was never turned on.
  EXPECT_EQ(entries, 1u);
}

TEST_F(SettingsOnDisk, UnwritableFolderIsIgnored) {
  // A plain file takes the folder's name, so the folder cannot be created and the save has nowhere
  // to go. The load then finds no settings and gives the default 20, not 35.
  dir.write("Quorrel", "a file where the folder should be");
  save_settings(with_threshold(35));  // must neither throw nor crash
  EXPECT_EQ(load_settings(), Settings{});
}

// Unlike tray_device and language in the main file, null is not accepted here. An empty object is
// valid and means off.
TEST(DeviceIconsOption, StrictRecordOfItsOwn) {
  const struct {
    const char* text;
    std::optional<bool> expected;
  } cases[] = {
      {"{\n  \"every_device\": true\n}", true},
      {R"({"every_device":false})", false},
      {"{}", false},
      {R"({"every_device":true,"future":1})", true},
      {R"({"every_device":1})", std::nullopt},
      {R"({"every_device":"true"})", std::nullopt},
      {R"({"every_device":null})", std::nullopt},
      {R"({"every_device":true,"every_device":true})", std::nullopt},
      {"[true]", std::nullopt},
      {"", std::nullopt},
      {R"({"every_device":true)", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_device_icons_option(c.text), c.expected) << c.text;
  EXPECT_EQ(serialize_device_icons_option(true), "{\n  \"every_device\": true\n}");
  EXPECT_EQ(parse_device_icons_option(serialize_device_icons_option(false)), false);
}

TEST_F(SettingsOnDisk, DeviceIconsOptionLivesBesideTheSevenLines) {
  Settings on = with_threshold(35);
  on.device_icons = true;
  save_settings(on);
  // The main file is the same as for a record without the option; the flag shows only in
  // tray_icons.json.
  EXPECT_EQ(dir.read("Quorrel/settings.json"), serialize_settings(with_threshold(35)));
  EXPECT_EQ(dir.read("Quorrel/tray_icons.json"), serialize_device_icons_option(true));
  EXPECT_EQ(load_settings(), on);

  // A bad option file is off, and leaves the other settings as they are.
  for (const std::string& bad : {std::string("{\"every_device\":1}"),
                                std::string("{\"every_device\":\"\xFF\"}"), std::string("tru")}) {
    dir.write("Quorrel/tray_icons.json", bad);
    EXPECT_EQ(load_settings(), with_threshold(35)) << bad;
  }
  save_settings(on);
  EXPECT_EQ(load_settings(), on);
  // Turning the option off must replace the true already on disk, or the next load would bring the
  // icons back.
  save_settings(with_threshold(35));
  EXPECT_EQ(dir.read("Quorrel/tray_icons.json"), serialize_device_icons_option(false));
  EXPECT_EQ(load_settings(), with_threshold(35));
}

// Runs without the fixture and only asks for the path, so nothing is written to the working
// folder. The folder must be worked out from the variable's present value: one remembered from an
// earlier test in the same process would fail here.
TEST(SettingsLocation, FallsBackToTheWorkingFolderWithoutLocalAppData) {
  EnvOverride unset("LOCALAPPDATA", std::nullopt);
#ifdef _WIN32
  EXPECT_EQ(data_dir(), ".\\Quorrel");
#else
  EXPECT_EQ(data_dir(), "./Quorrel");
#endif
}

}  // namespace
}  // namespace quorrel
